// The panel-document benchmark shared by the native and the Windows build: a markup text of
// 200 panels (stack, wrap, dock and uniform-grid panels nested four deep) parsed, measured and
// arranged per call on a recording device.
#pragma once

#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace markupbench {

// 200 elements: the root and 8 groups of a wrap panel holding 4 dock panels of 5 children
// (the last dock panel has 4).
inline std::u16string PanelDocument()
{
    std::u16string text = u"<StackPanel Background='White'>";
    for (int group = 0; group < 8; ++group) {
        text += u"<WrapPanel Orientation='Horizontal' ItemWidth='40'>";
        for (int wrap = 0; wrap < 4; ++wrap) {
            text += u"<DockPanel LastChildFill='True'>";
            text += u"<UniformGrid Columns='2' Rows='2' DockPanel.Dock='Left' Background='Red'/>";
            text += u"<UniformGrid Rows='3' DockPanel.Dock='Top'/>";
            text += u"<StackPanel Orientation='Horizontal' DockPanel.Dock='Right'/>";
            if (group != 7 || wrap != 3) {
                text += u"<WrapPanel DockPanel.Dock='Bottom' Orientation='Vertical'/>";
            }
            text += u"<UniformGrid Background='#80FF0000'/>";
            text += u"</DockPanel>";
        }
        text += u"</WrapPanel>";
    }
    text += u"</StackPanel>";
    return text;
}

// Microseconds per parse + measure + arrange + release; the element count through *elements.
inline double PanelDocumentMicroseconds(int rounds, int* elements)
{
    const std::u16string text = PanelDocument();
    CUTKMarkupContextBase* factory = markuptest::NewWindowFreeContext();
    CUTKMarkupDrawingContext dc(nullptr, new markuptest::RecordingDevice());
    int count = 0;
    for (std::size_t at = text.find(u'<'); at != std::u16string::npos; at = text.find(u'<', at + 1)) {
        count += text[at + 1] != u'/' ? 1 : 0;
    }
    *elements = count;
    const auto run = [&] {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(factory, text.c_str());
        auto* element = static_cast<CUTKMarkupUIElement*>(root);
        if (element != nullptr) {
            element->Measure(&dc, 800, kMarkupUnbounded);
            element->Arrange(MarkupRect{0, 0, 800, element->GetDesiredSize().cy});
            element->Release();
        } else {
            std::fprintf(stderr, "the benchmark document does not parse\n");
        }
    };
    run();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        run();
    }
    const auto end = std::chrono::steady_clock::now();
    factory->Release();
    return std::chrono::duration<double, std::micro>(end - start).count() / rounds;
}

}  // namespace markupbench
