// Shared steps of the list placeholders' expansion.
#include "toolkit/controls/PlaceholderExpansion.h"

#include "platform/framework/frame/CMDIFrameWnd.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/controls/CUTKControls.h"

#include <ole2.h>

// Builds menu captions with digit mnemonics, removes the run of temporary controls behind a
// placeholder, climbs from a bar's site window to its MDI frame and client, and splits a resource
// string into a control's prompts. The functions keep no state and work from their arguments
// alone. The lookups take a null placeholder and answer null, 0 or FALSE, while
// SetPromptFromString needs a real control.
CString FormatNumberedCaption(const CString& text, int number)
{
    // A single "&" would mark a mnemonic of its own: "R&D" with number 3 becomes "&3 R&&D", so
    // only the digit is underlined.
    CString doubled = text;
    doubled.Replace(L"&", L"&&");
    CString caption;
    if (number <= 0)
        caption = doubled;
    else if (number < 10)
        caption.Format(L"&%i %s", number, static_cast<LPCWSTR>(doubled));
    else if (number == 10)
        caption.Format(L"1&0 %s", static_cast<LPCWSTR>(doubled));
    else
        caption.Format(L"%i %s", number, static_cast<LPCWSTR>(doubled));
    return caption;
}

int PlaceholderExpansion::RemoveGenerated(CUTKControl* placeholder, int maxCount,
                                          const std::function<BOOL(CUTKControl*)>& generatedByIt)
{
    CUTKControls* controls = placeholder != nullptr ? placeholder->GetControls() : nullptr;
    if (controls == nullptr)
        return 0;
    int removed = 0;
    // The loop relies on each removal bringing the next control down to this index, so the index
    // never advances.
    const int next = placeholder->GetIndex() + 1;
    while (removed < maxCount && next < controls->GetCount()) {
        CUTKControl* control = controls->GetAt(next);
        // The first control that fails a test ends the run, so a match further on, behind a real
        // control, stays.
        if (control == nullptr || !control->IsTemporary() || !generatedByIt(control))
            break;
        controls->Remove(control);
        ++removed;
    }
    return removed;
}

CMDIFrameWnd* PlaceholderExpansion::FindMdiFrame(const CUTKControl* placeholder)
{
    CWnd* site = placeholder != nullptr ? placeholder->GetSite() : nullptr;
    for (HWND wnd = site != nullptr ? site->GetSafeHwnd() : nullptr; wnd != nullptr;
         wnd = ::GetParent(wnd)) {
        // A window without a permanent framework object gives null here and is simply stepped
        // over.
        if (auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(wnd)))
            return frame;
    }
    return nullptr;
}

HWND PlaceholderExpansion::FindMdiClient(const CUTKControl* placeholder)
{
    CMDIFrameWnd* frame = FindMdiFrame(placeholder);
    if (frame == nullptr || frame->m_hWndMDIClient == nullptr ||
        !::IsWindow(frame->m_hWndMDIClient))
        return nullptr;
    return frame->m_hWndMDIClient;
}

BOOL PlaceholderExpansion::IsCustomizeMode(const CUTKControl* placeholder)
{
    IUTKControlSite* bar = placeholder != nullptr ? placeholder->GetParentSite() : nullptr;
    return bar != nullptr && bar->IsCustomizeMode();
}

void PlaceholderExpansion::SetPromptFromString(CUTKControl* control, UINT stringId)
{
    BOOL notFound = TRUE;
    const CString text = GetResourceManager()->LoadString(stringId, &notFound);
    if (notFound || text.IsEmpty())
        return;
    CString part;
    if (text.Find(L'\n') >= 0) {
        // "Opens a file\nOpen\n\nO" gives the description "Opens a file", the tooltip "Open" and,
        // below, the keyboard tip "O"; part 2 is not used.
        AfxExtractSubString(part, text, 0, L'\n');
        control->SetDescription(part);
        AfxExtractSubString(part, text, 1, L'\n');
        control->SetTooltip(part);
    } else {
        control->SetDescription(text);
        control->SetTooltip(text);
    }
    // With fewer than four parts the extraction answers FALSE and the control keeps its present
    // keyboard tip.
    if (AfxExtractSubString(part, text, 3, L'\n'))
        control->SetKeyboardTip(part);
}

BOOL PlaceholderExpansion::IsCustomizeDragOverAvail(IUTKControlSite* bar, DWORD& effect)
{
    if (bar != nullptr && bar->GetType() == 2)
        return TRUE;
    // The effect is written only on refusal; on a popup bar the caller's value stands.
    effect = DROPEFFECT_NONE;
    return FALSE;
}
