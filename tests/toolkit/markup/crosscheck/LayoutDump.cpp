// Lays out the cross-check's documents with the markup engine and prints every element's
// rectangle in root coordinates, in document order, for layout_crosscheck.py to compare with a
// browser's. Input on stdin, blocks of "case NAME WIDTHxHEIGHT" followed by markup lines up to
// a blank line; output "case NAME" then "x y width height" per element, or "error TEXT".
#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "tests/toolkit/markup/crosscheck/CrosscheckCases.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The documents are ASCII; anything else would not compare anyway.
std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

void Dump(CUTKMarkupUIElement* element, long long x, long long y)
{
    x += element->GetVisualOffset().x;
    y += element->GetVisualOffset().y;
    const MarkupSize& size = element->GetRenderSize();
    std::printf("%lld %lld %d %d\n", x, y, size.cx, size.cy);
    for (int i = 0; i < element->GetVisualChildrenCount(); ++i) {
        if (auto* child = MarkupCast<CUTKMarkupUIElement>(element->GetVisualChild(i))) {
            Dump(child, x, y);
        }
    }
}

void RunCase(CUTKMarkupContextBase* factory, const std::string& name, int width, int height,
             const std::string& markup)
{
    std::printf("case %s\n", name.c_str());
    const std::u16string text = Widen(markup);
    CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(factory, text.c_str());
    auto* element = MarkupCast<CUTKMarkupUIElement>(root);
    if (element == nullptr) {
        const std::u16string& error = factory->GetLastError();
        std::printf("error %s\n", std::string(error.begin(), error.end()).c_str());
        if (root != nullptr) {
            root->Release();
        }
        return;
    }
    CUTKMarkupDrawingContext dc(factory, new markuptest::RecordingDevice());
    element->Measure(&dc, width, height);
    element->Arrange(MarkupRect{0, 0, width, height});
    Dump(element, 0, 0);
    root->Release();
}

}  // namespace

int main()
{
    auto* factory = markuptest::NewWindowFreeContext();
    markuptest::ReadCrosscheckCases(
        std::cin,
        [factory](const markuptest::CrosscheckCase& c) {
            RunCase(factory, c.name, c.width, c.height, c.markup);
        },
        [](const std::string& line) { std::printf("error bad size in: %s\n", line.c_str()); });
    factory->Release();
    return 0;
}
