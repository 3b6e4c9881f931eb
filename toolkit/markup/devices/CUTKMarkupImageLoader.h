// CUTKMarkupImageLoader: the window system's image source for markup: a PNG or bitmap file
// ("file://path"), a PNG, bitmap or icon resource of the program ("res://name",
// "res://#number"), or the icon of a command number in the toolkit's shared image manager.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupImageSource.h"

class CUTKMarkupImageLoader final : public IUTKMarkupImageSource {
public:
    std::unique_ptr<IUTKMarkupPicture> LoadPicture(const char16_t* source, int length,
                                                   int width) override;
};
