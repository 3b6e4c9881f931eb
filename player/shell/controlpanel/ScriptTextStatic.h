// A text static control that shows a text of any script: the control panel's title is the
// presentation's name, which may be Arabic, Hebrew, Thai or Chinese beside Arabic. A text the
// system's own static draws right (Latin letters, or those its font has and no script of which
// is shaped) is left to it; any other is drawn through the toolkit's script drawing, in the
// colours the parent gives a static and the format the static's styles ask for.
#pragma once

#include "platform/framework/window/CStatic.h"

#include <windows.h>

class ScriptTextStatic : public CStatic {
    DECLARE_DYNAMIC(ScriptTextStatic)

public:
    ScriptTextStatic() = default;

    // The DrawText format a static of the styles draws its text with. Window-free.
    static UINT TextFormat(DWORD style);

    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Whether the text needs the script drawing in the static's font.
    bool NeedsScripts(HDC dc);
    void Paint(HDC dc);
};
