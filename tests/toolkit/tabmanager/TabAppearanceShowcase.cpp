// A window for the screenshots: the tab appearances 0 to 9, each as a small strip of four tabs
// with the second selected and the third hot, in the default colour set and the native one side
// by side, labelled. Closes itself after a few seconds.
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Draws ten tab appearances in two colour sets as twenty strips in one window. BuildCells gives
// each strip its own paint manager, tabs and layout before the window exists, and WM_PAINT then
// draws the finished cells through g_cells. A timer destroys the window, which ends the message
// loop and lets main tear the cells down.
constexpr int kCellWidth = 290;
constexpr int kCellHeight = 100;
constexpr int kLabelHeight = 16;
constexpr int kAppearances = 10;

class ShowStrip : public CUTKTabManager {
public:
    explicit ShowStrip(CUTKTabPaintManager* paint) : m_paint(paint) {}
    CUTKTabPaintManager* GetPaintManager() const override { return m_paint; }
    // Lays the tabs out on a memory DC, so no window is needed yet. m_bounds must be set first; if
    // the DC cannot be created, the tab rectangles stay as they were.
    void Reposition() override
    {
        CDC dc;
        if (dc.CreateCompatibleDC(nullptr)) {
            m_paint->RepositionTabControl(this, &dc, m_bounds);
        }
    }
    // Nothing is invalidated here: the selection and hot tab are fixed before the window opens,
    // and WM_PAINT draws every cell.
    void RedrawControl(const RECT* rect, BOOL leaving) override
    {
        (void)rect;
        (void)leaving;
    }
    BOOL DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                  CSize& size) const override
    {
        (void)dc;
        (void)point;
        (void)item;
        (void)draw;
        (void)size;
        return FALSE;
    }
    // Sets the highlight directly, so a tab draws as hot without any mouse input.
    void SetHot(CUTKTabManagerItem* item) { m_pHighlighted = item; }

    CRect m_bounds;

private:
    // Not owned: the Cell holds the same pointer, and main releases it after the strip is gone.
    CUTKTabPaintManager* m_paint;
};

struct Cell {
    std::unique_ptr<ShowStrip> strip;
    CUTKTabPaintManager* paint = nullptr;
    std::wstring label;
    CRect bounds;
};

// Points at main's local vector. It must be set before the window can paint, because Paint
// dereferences it unchecked.
std::vector<Cell>* g_cells = nullptr;

void BuildCells(std::vector<Cell>& cells)
{
    const int colours[] = {1, 8};
    for (int appearance = 0; appearance < kAppearances; ++appearance) {
        for (int column = 0; column < 2; ++column) {
            Cell cell;
            cell.paint = new CUTKTabPaintManager();
            cell.paint->SetAppearance(appearance);
            cell.paint->SetColor(colours[column]);
            cell.paint->m_bHotTracking = TRUE;
            // Appearances 0-4 in the left pair of columns, 5-9 in the right pair.
            const int slot = (appearance / 5) * 2 + column;
            // For appearance 7 in column 1, slot is 3, x is 8 + 3 * 298 = 902 and y is 8 + 2 * 116
            // = 240, so the strip spans (902, 256) to (1192, 356) below its label.
            const int x = 8 + slot * (kCellWidth + 8);
            const int y = 8 + (appearance % 5) * (kCellHeight + kLabelHeight);
            cell.bounds.SetRect(x, y + kLabelHeight, x + kCellWidth, y + kLabelHeight + kCellHeight);
            cell.label = L"appearance " + std::to_wstring(appearance) + L", colour set " +
                         std::to_wstring(colours[column]);
            cell.strip = std::make_unique<ShowStrip>(cell.paint);
            cell.strip->m_bounds = cell.bounds;
            const wchar_t* captions[] = {L"Slides", L"Notes", L"Media", L"Timing"};
            for (const wchar_t* caption : captions) {
                cell.strip->AddItem(-1)->SetCaption(caption);
            }
            cell.strip->SetCurSel(1);
            cell.strip->SetHot(cell.strip->GetItem(2));
            cell.strip->Reposition();
            // Only the owning pointer moves; the strip keeps its heap address when the vector
            // grows.
            cells.push_back(std::move(cell));
        }
    }
}

void Paint(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(wnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    CRect client;
    ::GetClientRect(wnd, &client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    HGDIOBJ oldFont = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    for (Cell& cell : *g_cells) {
        dc.SetTextColor(RGB(0, 0, 0));
        ::TextOutW(hdc, cell.bounds.left, cell.bounds.top - kLabelHeight + 1, cell.label.c_str(),
                   static_cast<int>(cell.label.size()));
        // The clip is undone after each cell. Otherwise the next cell's rectangle would be
        // intersected with this one, leaving nothing to draw in.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&cell.bounds);
        cell.paint->DrawTabControl(cell.strip.get(), &dc, cell.bounds);
        dc.RestoreDC(saved);
    }
    ::SelectObject(hdc, oldFont);
    // Detached before EndPaint, so that the CDC destructor does not delete a handle that belongs
    // to BeginPaint.
    dc.Detach();
    ::EndPaint(wnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(wnd);
        return 0;
    case WM_TIMER:
        ::DestroyWindow(wnd);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(wnd, message, wParam, lParam);
    }
}

}  // namespace

int main()
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    std::vector<Cell> cells;
    BuildCells(cells);
    g_cells = &cells;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = L"OrvaneTabAppearanceShowcase";
    ::RegisterClassW(&wc);
    // The client area is 1200 by 588: four columns of 298 and five rows of 116, plus the 8-pixel
    // margin.
    RECT frame = {0, 0, 8 + 4 * (kCellWidth + 8), 8 + (kAppearances / 2) * (kCellHeight + kLabelHeight)};
    ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND wnd = ::CreateWindowW(wc.lpszClassName, L"Tab appearances", WS_OVERLAPPEDWINDOW, 0, 0,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr,
                               nullptr, instance, nullptr);
    if (wnd == nullptr) {
        return 1;
    }
    ::ShowWindow(wnd, SW_SHOW);
    ::UpdateWindow(wnd);
    ::SetTimer(wnd, 1, 6000, nullptr);
    MSG msg;
    // Stops on WM_QUIT (0) and also on an error (-1).
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Items go first, then the strip, and the paint manager last, since the strip still points to
    // it.
    for (Cell& cell : cells) {
        cell.strip->DeleteAllItems();
        cell.strip.reset();
        cell.paint->InternalRelease();
    }
    return 0;
}
