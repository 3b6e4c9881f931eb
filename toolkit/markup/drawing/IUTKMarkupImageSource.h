// IUTKMarkupImageSource: what reads an image element's Source into a picture. The window
// system's context provides one (files, the program's resources, command icons); a context
// without a window system has none, and its images stay empty.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupPicture.h"

#include <memory>

class IUTKMarkupImageSource {
public:
    // The picture the source text names, in the icon size that fits the available width, or
    // null when there is none.
    virtual std::unique_ptr<IUTKMarkupPicture> LoadPicture(const char16_t* source, int length,
                                                           int width) = 0;

protected:
    ~IUTKMarkupImageSource() = default;
};
