// A caption owner for the tests: a tabbed container (or side panel, or mini frame) with a
// title, a set of caption buttons and a pane whose enabled bits the test chooses.
#pragma once

#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"

#include <windows.h>

#include <memory>
#include <set>
#include <vector>

namespace orvane::test {

// Answers the caption owner interface from public fields, so a test changes a field and the next
// query sees it, with no window or pane needed. The constructor builds the buttons from a list of
// ids and hands each one this object as its owner.
class TestCaptionOwner : public DockingCaptionOwner {
public:
    explicit TestCaptionOwner(std::vector<int> ids = {CUTKDockingPaneCaptionButton::idClose,
                                                      CUTKDockingPaneCaptionButton::idAutoHide,
                                                      CUTKDockingPaneCaptionButton::idMaximize})
    {
        // Ownership lies in m_owned; m_buttons holds borrowed pointers in the same order, because
        // the interface hands out a vector of plain pointers.
        for (int id : ids) {
            m_owned.push_back(std::make_unique<CUTKDockingPaneCaptionButton>(id, this));
            m_buttons.push_back(m_owned.back().get());
        }
    }

    int GetOwnerType() const override { return m_type; }
    BOOL IsActive() const override { return m_active; }
    HWND GetOwnerWindow() const override { return m_window; }
    CRect GetOwnerClientRect() const override { return m_client; }
    CString GetTitle() const override { return m_title; }
    // The caller gets the live vector, valid as long as this object, and not a copy.
    std::vector<CUTKDockingPaneCaptionButton*>* GetCaptionButtons() override { return &m_buttons; }
    BOOL IsCaptionButtonVisible(const CUTKDockingPaneCaptionButton* button) const override
    {
        // Visibility goes by id, so one entry in m_hidden hides all buttons sharing that id; the
        // set starts empty and hides none.
        return m_hidden.count(button->GetID()) == 0;
    }
    // The bits are written even when the answer is FALSE for no pane.
    BOOL GetCaptionPaneEnabled(int* bits) const override
    {
        *bits = m_paneBits;
        return m_hasPane;
    }
    BOOL IsCaptionVisible() const override { return TRUE; }
    BOOL IsCaptionVertical() const override { return m_vertical; }
    int GetDockedSide() const override { return m_side; }

    int m_type = typeTabbedContainer;
    BOOL m_active = TRUE;
    HWND m_window = nullptr;
    CRect m_client{0, 0, 200, 100};
    CString m_title{L"Pane"};
    BOOL m_hasPane = TRUE;
    int m_paneBits = paneEnabled | paneActionsEnabled;
    BOOL m_vertical = FALSE;
    int m_side = 0;
    std::set<int> m_hidden;
    std::vector<std::unique_ptr<CUTKDockingPaneCaptionButton>> m_owned;
    // Declared after m_owned, so it is destroyed first and its pointers do not outlive the
    // buttons.
    std::vector<CUTKDockingPaneCaptionButton*> m_buttons;
};

}  // namespace orvane::test
