// CQ_DockingPaneLayout: the player's docking layout, kept in the settings file (setting
// "CQ_DockingLayouts", entry "Main") as the text form of an element "Main" whose child
// "layout" the toolkit's layout exchange writes.
#pragma once

#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"

#include <string>

class TypedValue;

class CQ_DockingPaneLayout : public CUTKDockingPaneLayout {
    DECLARE_DYNCREATE(CQ_DockingPaneLayout)

public:
    explicit CQ_DockingPaneLayout(CUTKDockingPaneManager* manager = nullptr);
    ~CQ_DockingPaneLayout() override;
};

// Fills the layout from the entry "Main" of the settings list "CQ_DockingLayouts" handed; TRUE
// when a stored layout was read, passed the toolkit's whole-layout check and names only panes
// its manager has made (a layout full of panes the player never makes would otherwise be kept
// and saved back at every exit). A missing, empty, damaged or foreign entry reads nothing and
// answers FALSE.
BOOL LoadMainDockingLayout(CUTKDockingPaneLayout* layout, TypedValue& layouts);
// Stores the layout as the entry "Main" (replacing the old one or appending it); the file is
// written when the settings are saved. Nothing is stored when the XML document cannot be made.
void SaveMainDockingLayout(CUTKDockingPaneLayout* layout, TypedValue& layouts);
