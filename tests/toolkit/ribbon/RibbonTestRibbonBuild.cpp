// The test ribbon built in code: its tabs, groups and controls, the quick access toolbar, the
// application menu and the icons of every command.
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlEdit.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemRecentFileList.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupBar.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <vector>

namespace ribbontest {

namespace {

// The actions that carry the gallery's items; one set for the process (the gallery unbinds
// itself when its action goes, and the process ends first).
CUTKControlActions* GalleryActions()
{
    // Created on the first call and never deleted, so a second frame built in the same process
    // gets the same set, with the gallery items already in it.
    static CUTKControlActions* actions = new CUTKControlActions(nullptr);
    return actions;
}

// Gives a control of any type its caption and a matching tooltip, and returns it so that the
// caller can set more. The result is null when the group adds nothing, so callers that go on to
// use it test it first.
CUTKControl* AddButton(CUTKRibbonGroup* group, int id, LPCWSTR caption, int type = utkControlButton)
{
    CUTKControl* control = group->Add(type, id);
    if (control != nullptr) {
        control->SetCaption(caption);
        CString tip(caption);
        // The ampersand that marks the access key belongs in the caption only: "Cu&t" gives the
        // tooltip "Cut".
        tip.Remove(L'&');
        control->SetTooltip(tip);
    }
    return control;
}

// A square icon of a colour for each id, at one size: a one-pixel darker frame, transparent
// corners, an inner mark so that scaled and clipped drawing shows.
void AddIcons(CUTKImageManager* images, const std::vector<UINT>& ids, int size)
{
    // No ids would mean a bitmap of zero width, so there is nothing to draw or register.
    if (images == nullptr || ids.empty()) {
        return;
    }
    const int count = static_cast<int>(ids.size());
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // All icons lie side by side in one strip: 12 ids at size 32 make a bitmap 384 pixels wide and
    // 32 high.
    info.bmiHeader.biWidth = size * count;
    // A negative height makes the rows run from the top down, so row y of the loops below is row y
    // of the picture. With a positive height the icons would come out upside down.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel is exactly one DWORD and the rows need no padding, which lets the stride
    // below be counted in pixels.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The pixel memory that comes back in bits belongs to the bitmap and is valid only as long as
    // the bitmap is.
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return;
    }
    auto* pixels = static_cast<DWORD*>(bits);
    const int stride = size * count;
    for (int cell = 0; cell < count; ++cell) {
        const UINT id = ids[static_cast<size_t>(cell)];
        // Each channel is 60 plus a remainder of 0 to 179, so it stays within 60 to 239: it fits a
        // byte and never reaches the white of the mark. Id 10 gives 60 + 370 % 180 = 70 for red,
        // 60 + 910 % 180 = 70 for green and 60 + 530 % 180 = 230 for blue. The same id has the
        // same colour at both sizes.
        const BYTE r = static_cast<BYTE>(60 + (id * 37) % 180);
        const BYTE g = static_cast<BYTE>(60 + (id * 91) % 180);
        const BYTE b = static_cast<BYTE>(60 + (id * 53) % 180);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool corner = (x == 0 || x == size - 1) && (y == 0 || y == size - 1);
                const bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                // The mark covers the second quarter of both axes: pixels 4 to 7 at size 16, 8 to
                // 15 at size 32. It sits off centre, so a shifted or mirrored icon can be told
                // from a right one.
                const bool mark = x >= size / 4 && x < size / 2 && y >= size / 4 && y < size / 2;
                // Zero has an alpha of zero as well, so a corner pixel left at this value is
                // transparent.
                DWORD pixel = 0;
                if (!corner) {
                    BYTE pr = r, pg = g, pb = b;
                    if (frame) {
                        // The frame is tested before the mark and takes half of each channel, 30
                        // to 119, which keeps the hue of the icon.
                        pr = static_cast<BYTE>(r / 2);
                        pg = static_cast<BYTE>(g / 2);
                        pb = static_cast<BYTE>(b / 2);
                    } else if (mark) {
                        pr = pg = pb = 255;
                    }
                    // The alpha byte is full and red, green and blue follow it downwards, the
                    // order of a 32-bit DIB. As alpha is either 0 or 255 here, the colours need no
                    // scaling by it.
                    pixel = 0xFF000000u | (static_cast<DWORD>(pr) << 16) |
                            (static_cast<DWORD>(pg) << 8) | pb;
                }
                // The row offset spans the whole strip and the cell offset moves right by one
                // icon. With 12 icons of size 32, pixel (0, 1) of cell 2 is at 384 + 64 = 448.
                pixels[y * stride + cell * size + x] = pixel;
            }
        }
    }
    CBitmap strip;
    // The CBitmap takes over the handle and deletes the bitmap when this function returns, so
    // nothing here may delete it as well.
    strip.Attach(bitmap);
    (void)images->SetIconsFromBitmap(&strip, ids.data(), count, size, size, 0, TRUE);
}

}  // namespace

// Draws two strips into the one image manager of the command bars. An id in both lists has a small
// and a large icon; an id in the first list alone has only the small one, as the groups' own ids
// do. A new command needs its id added here to get an icon.
void RibbonTestFrame::MakeIcons()
{
    CUTKImageManager* images = GetCommandBars()->GetImageManager();
    const std::vector<UINT> small = {
        kPaste, kCut, kCopy, kFormatPainter, kBold, kItalic, kUnderline, kAlignLeft,
        kAlignCenter, kAlignRight, kBullets, kFind, kReplace, kSelectAll, kTable, kPicture,
        kShapes, kChart, kHyperlink, kBookmark, kBrightness, kContrast, kRecolor, kBringFront,
        kSendBack, kRotate, kSave, kUndo, kRedo, kNew, kOpen, kSaveAs, kSaveAsPlain,
        kSaveAsRich, kPrint, kClose, kOptions, kExit, kStylesGallery,
        kGroupClipboard, kGroupFont, kGroupParagraph, kGroupEditing, kGroupTables,
        kGroupIllustrations, kGroupLinks, kGroupPictureStyles, kGroupAdjust, kGroupArrange,
        kGroupSize};
    // 50 ids at 16 pixels: a strip 800 pixels wide.
    AddIcons(images, small, 16);
    // Large icons make buttons large (icon over caption) until the groups run out of room.
    const std::vector<UINT> large = {kPaste, kFind, kTable, kPicture, kChart, kBringFront,
                                     kSendBack, kNew, kOpen, kSaveAs, kPrint, kClose};
    // These 12 ids are all in the small list too, so a button that has to shrink still has an
    // icon.
    AddIcons(images, large, 32);
}

// Sets up theme and icons first, then the bar, its menu and toolbar, and the tabs, and applies the
// options that change the finished ribbon last. Returns FALSE when the bar or one of the tabs
// cannot be made; the parts built up to then stay in place.
BOOL RibbonTestFrame::BuildRibbon(const Options& options)
{
    // Two of the themes get their images from a resource module. The running executable is named
    // as that module only if the images are not valid yet, so a module set earlier is kept.
    if (options.theme == 6 || options.theme == 5) {
        CUTKOffice2007Images* images = GetOffice2007Images();
        if (!images->IsValid()) {
            images->SetResourceModule(::GetModuleHandleW(nullptr));
        }
    }
    CUTKPaintManager::SetTheme(options.theme);
    MakeIcons();

    // The bar is created from its runtime class and the cast gives null both for a failed creation
    // and for a bar of another class, so one test covers the two.
    m_pRibbon = DYNAMIC_DOWNCAST(
        CUTKRibbonBar, GetCommandBars()->Add(L"Ribbon", utkBarTop, RUNTIME_CLASS(CUTKRibbonBar)));
    if (m_pRibbon == nullptr) {
        return FALSE;
    }
    // This call and the next work through m_pRibbon, so they can run only after the test above.
    BuildSystemButton();
    BuildQuickAccess();
    // One row for each tab, with the member function that fills it. A new tab takes a row here and
    // a build method of the same signature.
    struct TabSpec {
        LPCWSTR caption;
        int id;
        void (RibbonTestFrame::*build)(CUTKRibbonTab*);
        BOOL contextual;
    };
    const TabSpec tabs[] = {
        {L"&Home", kTabHome, &RibbonTestFrame::BuildHomeTab, FALSE},
        {L"&Insert", kTabInsert, &RibbonTestFrame::BuildInsertTab, FALSE},
        {L"&Format", kTabFormat, &RibbonTestFrame::BuildFormatTab, TRUE},
        {L"&Arrange", kTabArrange, &RibbonTestFrame::BuildArrangeTab, TRUE},
    };
    for (const TabSpec& spec : tabs) {
        CUTKRibbonTab* tab = m_pRibbon->InsertTab(-1, spec.caption, spec.id);
        if (tab == nullptr) {
            return FALSE;
        }
        // Both contextual tabs get the same colour and the same caption; the other two keep what
        // InsertTab gave them.
        if (spec.contextual) {
            tab->SetContextColor(kContextColor);
            tab->SetContextCaption(kContextCaption);
        }
        (this->*spec.build)(tab);
    }
    // Selection and group visibility are settled only after the loop, when every tab has its
    // groups.
    m_pRibbon->SelectTab(0);
    m_pRibbon->UpdateGroupsVisibility();
    // The hook and the minimized state are optional and independent of each other; a run may ask
    // for neither, one or both.
    if (options.frameHook) {
        m_pRibbon->SetFrameHook(new CUTKFrameSkinHook(GetCommandBars()));
    }
    if (options.minimized) {
        m_pRibbon->SetMinimized(TRUE);
    }
    return TRUE;
}

// Fills the tab with four groups. Controls appear in the order they are added, and the groups do
// too, so moving a line here moves the control.
void RibbonTestFrame::BuildHomeTab(CUTKRibbonTab* tab)
{
    CUTKRibbonGroups* groups = tab->GetGroups();

    CUTKRibbonGroup* clipboard = groups->Add(L"Clipboard", kGroupClipboard);
    AddButton(clipboard, kPaste, L"&Paste");
    AddButton(clipboard, kCut, L"Cu&t");
    AddButton(clipboard, kCopy, L"&Copy");
    AddButton(clipboard, kFormatPainter, L"Format &Painter");
    clipboard->ShowOptionButton(TRUE);

    // The joined group: its controls stand in rows as a toolbar's.
    CUTKRibbonGroup* font = groups->Add(L"Font", kGroupFont);
    font->SetControlsGrouping(TRUE);
    // The cast is not checked at run time: the type code passed to Add decides the class made and
    // has to match it. A null result stays null through the cast and skips the block.
    if (auto* face = static_cast<CUTKControlComboBox*>(font->Add(utkControlComboBox, kFontFace))) {
        face->SetCaption(L"Font");
        face->SetWidth(110);
        for (LPCWSTR name : {L"Arial", L"Courier New", L"Tahoma", L"Times New Roman"}) {
            face->AddString(name);
        }
        face->SetCurSel(2);  // a list-only box shows its selection: "Tahoma"
    }
    // Set up like the font box. The selection below is an index from zero and has to move if a
    // value is put in before "11".
    if (auto* size = static_cast<CUTKControlComboBox*>(font->Add(utkControlComboBox, kFontSize))) {
        size->SetCaption(L"Size");
        size->SetWidth(44);
        for (LPCWSTR value : {L"8", L"9", L"10", L"11", L"12", L"14", L"16"}) {
            size->AddString(value);
        }
        size->SetCurSel(3);  // "11"
    }
    if (CUTKControl* bold = AddButton(font, kBold, L"&Bold")) {
        // The bit is added to the flags the control already has; setting it alone would clear the
        // others.
        bold->SetFlags(bold->GetFlags() | 0x80);  // a row of its own
    }
    AddButton(font, kItalic, L"&Italic");
    AddButton(font, kUnderline, L"&Underline");
    font->ShowOptionButton(TRUE);

    CUTKRibbonGroup* paragraph = groups->Add(L"Paragraph", kGroupParagraph);
    AddButton(paragraph, kAlignLeft, L"Align &Left");
    AddButton(paragraph, kAlignCenter, L"&Center");
    AddButton(paragraph, kAlignRight, L"Align &Right");
    if (CUTKControl* bullets = AddButton(paragraph, kBullets, L"B&ullets")) {
        // Starts a new section within the group, so that the bullets stand apart from the three
        // alignment buttons.
        bullets->SetBeginGroup(TRUE);
    }

    CUTKRibbonGroup* editing = groups->Add(L"Editing", kGroupEditing);
    AddButton(editing, kFind, L"&Find");
    AddButton(editing, kReplace, L"R&eplace");
    AddButton(editing, kSelectAll, L"Select &All");
}

// Three groups of plain buttons. Table, picture and chart have large icons and the other commands
// only small ones, so the Illustrations group mixes both kinds.
void RibbonTestFrame::BuildInsertTab(CUTKRibbonTab* tab)
{
    CUTKRibbonGroups* groups = tab->GetGroups();
    CUTKRibbonGroup* tables = groups->Add(L"Tables", kGroupTables);
    AddButton(tables, kTable, L"&Table");

    CUTKRibbonGroup* illustrations = groups->Add(L"Illustrations", kGroupIllustrations);
    AddButton(illustrations, kPicture, L"&Picture");
    AddButton(illustrations, kShapes, L"&Shapes");
    AddButton(illustrations, kChart, L"&Chart");

    CUTKRibbonGroup* links = groups->Add(L"Links", kGroupLinks);
    AddButton(links, kHyperlink, L"&Hyperlink");
    AddButton(links, kBookmark, L"&Bookmark");
}

// Adds a gallery whose items hang on a shared action and not on the control itself, then a group
// of three buttons that have only small icons.
void RibbonTestFrame::BuildFormatTab(CUTKRibbonTab* tab)
{
    CUTKRibbonGroups* groups = tab->GetGroups();
    CUTKRibbonGroup* styles = groups->Add(L"Picture Styles", kGroupPictureStyles);
    if (auto* gallery = static_cast<CUTKControlGallery*>(styles->Add(utkControlGallery,
                                                                      kStylesGallery))) {
        gallery->SetCaption(L"&Styles");
        gallery->SetWidth(190);
        gallery->SetHeight(60);
        gallery->SetShowBorders(TRUE);
        // The action is looked up first because the set outlives a frame: the first build creates
        // the items, and a later one finds them and only binds its new gallery to them.
        CUTKControlAction* action = GalleryActions()->FindAction(kStylesGallery);
        if (action == nullptr) {
            action = GalleryActions()->Add(kStylesGallery);
            auto* items = new CUTKControlGalleryItems();
            items->SetItemSize(CSize(44, 28));
            for (int i = 0; i < kGalleryItems; ++i) {
                CString name;
                name.Format(L"Style %d", i + 1);
                // Ids count from 1500 and names from 1: i = 0 is item 1500, "Style 1", in RGB(40,
                // 90, 160), and i = 1 is item 1501, "Style 2", in RGB(57, 99, 160). The growing
                // red and green make neighbouring items differ.
                items->AddItem(1500 + i, name)->SetColor(RGB(40 + i * 17, 90 + i * 9, 160));
            }
            action->SetAttachedObject(items);
            // Gives up the reference held since the creation. It comes after the attachment,
            // through which the items live on; released before it, they would be destroyed.
            items->InternalRelease();
        }
        gallery->SetAction(action);
    }
    CUTKRibbonGroup* adjust = groups->Add(L"Adjust", kGroupAdjust);
    AddButton(adjust, kBrightness, L"&Brightness");
    AddButton(adjust, kContrast, L"C&ontrast");
    AddButton(adjust, kRecolor, L"&Recolor");
}

// The first group holds buttons with large and small icons, the second mixes edit boxes, check
// boxes and a radio button, so that one tab covers several control types.
void RibbonTestFrame::BuildArrangeTab(CUTKRibbonTab* tab)
{
    CUTKRibbonGroups* groups = tab->GetGroups();
    CUTKRibbonGroup* arrange = groups->Add(L"Arrange", kGroupArrange);
    AddButton(arrange, kBringFront, L"Bring to &Front");
    AddButton(arrange, kSendBack, L"Send to &Back");
    AddButton(arrange, kRotate, L"&Rotate");

    CUTKRibbonGroup* size = groups->Add(L"Size", kGroupSize);
    if (auto* width = static_cast<CUTKControlEdit*>(size->Add(utkControlEdit, kWidthEdit))) {
        width->SetCaption(L"&Width");
        width->SetWidth(110);
        width->SetEditText(L"120");
    }
    if (auto* height = static_cast<CUTKControlEdit*>(size->Add(utkControlEdit, kHeightEdit))) {
        height->SetCaption(L"&Height");
        height->SetWidth(110);
        height->SetEditText(L"80");
    }
    // The type argument makes AddButton create something other than a push button, with the same
    // caption and tooltip handling.
    AddButton(size, kLockAspect, L"&Lock aspect", utkControlCheckBox);
    AddButton(size, kShowGrid, L"Show &grid", utkControlCheckBox);
    AddButton(size, kSnapGrid, L"&Snap to grid", utkControlRadioButton);
    size->ShowOptionButton(TRUE);
}

// Puts save, undo and redo on the toolbar in that order. They are added without AddButton, which
// takes a group, and so get a caption but no tooltip here.
void RibbonTestFrame::BuildQuickAccess()
{
    CUTKRibbonQuickAccessControls* quick = m_pRibbon->GetQuickAccessControls();
    if (quick == nullptr) {
        return;
    }
    const struct {
        int id;
        LPCWSTR caption;
    } items[] = {{kSave, L"&Save"}, {kUndo, L"&Undo"}, {kRedo, L"&Redo"}};
    for (const auto& item : items) {
        if (CUTKControl* control = quick->Add(utkControlButton, item.id)) {
            control->SetCaption(item.caption);
        }
    }
}

// Builds the application menu from its button downwards: the button, its popup bar, the command
// column, the page beside it, the recent files and the bottom buttons. Without a button of the
// expected class it returns quietly and BuildRibbon goes on.
void RibbonTestFrame::BuildSystemButton()
{
    auto* button = dynamic_cast<CUTKControlPopup*>(m_pRibbon->AddSystemButton(kSystemButton));
    if (button == nullptr) {
        return;
    }
    button->SetCaption(L"&File");
    // A popup bar the button already has is used as it is. Only if there is none, or it is of
    // another class, is a new one made and attached.
    auto* menu = dynamic_cast<CUTKPopupBar*>(CUTKCommandBar::FromSite(button->GetCommandBarSite()));
    if (menu == nullptr) {
        auto* made = new CUTKRibbonSystemPopupBar();
        made->SetCommandBars(GetCommandBars());
        button->AttachCommandBar(made);
        menu = made;
    }
    CUTKControls* items = menu->GetControls();
    const struct {
        int id;
        LPCWSTR caption;
    } commands[] = {{kNew, L"&New"}, {kOpen, L"&Open..."}};
    for (const auto& command : commands) {
        if (CUTKControl* control = items->Add(utkControlButton, command.id)) {
            control->SetCaption(command.caption);
        }
    }
    // "Save As" opens a page of two choices beside the command column.
    if (auto* saveAs = static_cast<CUTKControlPopup*>(items->Add(utkControlSplitButtonPopup,
                                                                  kSaveAs))) {
        saveAs->SetCaption(L"Save &As");
        // The page is a popup bar of its own with its own controls. It is filled first and then
        // attached to the split button.
        auto* page = new CUTKRibbonSystemPopupBarPage();
        page->SetCommandBars(GetCommandBars());
        if (CUTKControl* plain = page->GetControls()->Add(utkControlButton, kSaveAsPlain)) {
            plain->SetCaption(L"&Plain text");
        }
        if (CUTKControl* rich = page->GetControls()->Add(utkControlButton, kSaveAsRich)) {
            rich->SetCaption(L"&Rich text");
        }
        saveAs->AttachCommandBar(page);
    }
    if (CUTKControl* print = items->Add(utkControlButton, kPrint)) {
        print->SetCaption(L"&Print");
    }
    if (CUTKControl* close = items->Add(utkControlButton, kClose)) {
        close->SetCaption(L"&Close");
        // Starts a new section, which sets Close apart from the commands above it.
        close->SetBeginGroup(TRUE);
    }
    // The list is an object of its own class, so it is created here and inserted, where the plain
    // commands above are made by Add from a type code.
    items->InsertAt(new CUTKRibbonControlSystemRecentFileList());
    // The buttons along the menu's bottom border.
    const struct {
        int id;
        LPCWSTR caption;
    } bottom[] = {{kOptions, L"Opt&ions"}, {kExit, L"E&xit"}};
    for (const auto& spec : bottom) {
        // Made directly like the recent file list, so the command id, which Add would take as an
        // argument, has to be set by hand.
        auto* control = new CUTKRibbonControlSystemPopupBarButton();
        control->SetID(spec.id);
        control->SetCaption(spec.caption);
        items->InsertAt(control);
    }
}

}  // namespace ribbontest
