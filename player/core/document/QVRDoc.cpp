// Opening, closing and the title of the document; the document manager's checks and prompt;
// the template's hand-over of the video windows.
#include "player/core/document/QVRDoc.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/presentation/OpenFileTexts.h"
#include "player/core/presentation/OpenNotice.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"

IMPLEMENT_DYNAMIC(QVRDoc, CDocument)

BEGIN_MESSAGE_MAP(QVRDoc, CDocument)
END_MESSAGE_MAP()

std::wstring GetOpenFileFilter()
{
    return MakeAllFilesFilter(LoadResText(IDS_OPEN_FILTER).c_str());
}

QVRDoc::QVRDoc(CPresentationOwner& owner) : m_owner(owner) {}

QVRDoc::~QVRDoc() = default;

BOOL QVRDoc::OnNewDocument()
{
    Show(m_owner.Close(m_shell));
    m_strPathName.Empty();
    RefreshTitle();
    return TRUE;
}

BOOL QVRDoc::OnOpenDocument(LPCTSTR path)
{
    const LifeOutcome out = m_owner.OpenFile(path ? path : L"", m_shell);
    const PlayerState& state = m_owner.Playback().State();
    if (out.done) {
        SetPathName(GetOpenFilePath(state).c_str(), TRUE);
    } else if (state.OpenFile() == nullptr && state.NetReader() == nullptr) {
        m_strPathName.Empty();
        RefreshTitle();
    }
    Show(out);
    return out.done ? TRUE : FALSE;
}

BOOL QVRDoc::OpenStream(NetReaderOwner stream)
{
    const LifeOutcome out = m_owner.OpenStream(std::move(stream), m_shell);
    // The stream's title comes from its address.
    m_strPathName.Empty();
    RefreshTitle();
    Show(out);
    return out.done ? TRUE : FALSE;
}

void QVRDoc::Show(const LifeOutcome& outcome)
{
    if (outcome.refresh && m_shell != nullptr) {
        m_shell->RefreshBookmarks();
        m_shell->UpdatePosition();
    }
    for (const std::wstring& error : outcome.errors) {
        AppMessageBox(error.c_str());
    }
    if (outcome.done) {
        TellAfterOpen(outcome.notice);
    }
}

std::wstring QVRDoc::TitleFor(const std::wstring& text)
{
    const size_t slash = text.rfind(L'\\');
    if (slash != std::wstring::npos && slash != 0) {
        return text.substr(slash + 1) + L" (" + text + L")";
    }
    return text;
}

void QVRDoc::SetTitle(LPCTSTR text)
{
    const std::wstring title = TitleFor(text ? text : L"");
    if (title == static_cast<LPCTSTR>(m_strTitle)) {
        return;
    }
    if (HWND owner = HiddenOwnerWindow()) {
        SetWindowTextW(owner, title.c_str());
    }
    CDocument::SetTitle(title.c_str());
}

void QVRDoc::SetPathName(LPCTSTR path, BOOL addToRecent)
{
    CDocument::SetPathName(path, addToRecent);
    RefreshTitle();
}

void QVRDoc::SetModifiedFlag(BOOL) { RefreshTitle(); }

void QVRDoc::RefreshTitle()
{
    if (m_openProgress >= 0) {
        SetTitle(FormatNewString(L"%3.1f%%", m_openProgress).c_str());
        return;
    }
    INetReaderState* net = m_owner.Playback().State().NetReader();
    if (net != nullptr) {
        // The title is shown and traced: the URL's password never appears in it.
        const std::wstring url = UrlCheck::MaskURLPassword(net->GetURL());
        // A name the masked address no longer gives ("host:****@x&y=1:2") leaves the address.
        const std::wstring name = UrlCheck::GetURLFileName(url, false);
        const std::wstring title = name.empty() ? url : name + L" (" + url + L")";
        if (title != static_cast<LPCTSTR>(m_strTitle)) {
            CDocument::SetTitle(title.c_str());
        }
        return;
    }
    SetTitle(m_strPathName.IsEmpty() ? LoadResText(IDS_UNTITLED).c_str()
                                     : static_cast<LPCTSTR>(m_strPathName));
}

void QVRDoc::SetOpenProgress(double percent)
{
    m_openProgress = percent;
    RefreshTitle();
}

CDocument* QVRDocManager::OpenDocumentFile(LPCTSTR path)
{
    if (!path) {
        return CDocManager::OpenDocumentFile(path);
    }
    const std::wstring full = GetFullFilePath(path);
    const auto refuse = [this](const std::wstring& text) {
        // Told in the status line too, as every failed open is.
        m_playback.TellOpenFailure(text);
        DoAppMessageBox(text.c_str(), MB_OK, 0);
    };
    if (IsFolder(full.c_str())) {
        // A folder named like a presentation is there, but it is no file to play.
        refuse(FormatResString(IDS_FILE_IS_FOLDER, UrlCheck::MaskURLPassword(full).c_str()));
        return nullptr;
    }
    if (!PathExists(full.c_str())) {
        // What the framework's message box comes to in this program (the application routes
        // it here), without depending on an application object. A mistyped URL lands here as
        // a path: its password stays out of the box and the trace.
        refuse(FormatResString(IDS_FILE_MISSING, UrlCheck::MaskURLPassword(full).c_str()));
        return nullptr;
    }
    return CDocManager::OpenDocumentFile(full.c_str());
}

QVRDocTemplate::QVRDocTemplate(UINT resourceId, CPresentationOwner& owner, FrameMaker makeFrame,
                               CRuntimeClass* viewClass)
    : CSingleDocTemplate(resourceId, RUNTIME_CLASS(QVRDoc), nullptr, viewClass),
      m_owner(owner),
      m_makeFrame(std::move(makeFrame))
{
}

CDocument* QVRDocTemplate::CreateNewDocument()
{
    m_made = new QVRDoc(m_owner);
    AddDocument(m_made);
    return m_made;
}

CFrameWnd* QVRDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    // The framework hands back the document this template made: the frame is made for it.
    if (document != m_made) {
        return nullptr;
    }
    return LoadNewFrame(m_makeFrame(*m_made), document, other);
}

void QVRDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    CSingleDocTemplate::InitialUpdateFrame(frame, document, makeVisible);
    if (IPlayerView* view = MainView()) {
        view->ApplyVideoViewMode();
    }
}

CDocument* QVRDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible)
{
    return CSingleDocTemplate::OpenDocumentFile(path, makeVisible);
}
