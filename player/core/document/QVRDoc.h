// The document: it holds no presentation data itself. Opening asks the presentation's owner
// (PresentationOwner.h), which reads the file and installs it in place of the previous one only
// on success; a new document closes it the same way, and so does a stream the shell opened. The
// shell then draws once, as the owner's outcome says. The document keeps the window title (file
// name and path, or the opening progress) and copies it to the hidden owner window's caption.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/document/PresentationOwner.h"
#include "player/core/playback/PlayerState.h"

#include <functional>
#include <string>

class CPlaybackController;
class IPlayerShell;

class QVRDoc : public CDocument {
    DECLARE_DYNAMIC(QVRDoc)

public:
    // The presentation's owner opens and installs; the template hands it to the document it
    // makes.
    explicit QVRDoc(CPresentationOwner& owner);
    ~QVRDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Installs a stream that opened in place of what was open (the shell keeps its opening
    // dialog); FALSE when it is not installed.
    BOOL OpenStream(NetReaderOwner stream);
    void SetTitle(LPCTSTR text) override;
    void SetPathName(LPCTSTR path, BOOL addToRecent = TRUE) override;
    void SetModifiedFlag(BOOL modified = TRUE) override;

    void RefreshTitle();
    void SetOpenProgress(double percent);
    // The shell told of a new or opened presentation (null: none): the main frame gives
    // itself when it is made and takes itself back when its window goes.
    void SetShell(IPlayerShell* shell) { m_shell = shell; }
    // "a.wmv (C:\Talks\a.wmv)" for a path whose last backslash is not its first character.
    static std::wstring TitleFor(const std::wstring& text);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The shell draws once, then the errors and the notice are told.
    void Show(const LifeOutcome& outcome);

    double m_openProgress = -1;
    IPlayerShell* m_shell = nullptr;
    CPresentationOwner& m_owner;
};

// The document manager: refuses paths that do not exist, telling the controller it is handed as
// every failed open is told; the shell's own adds the open dialog.
class QVRDocManager : public CDocManager {
public:
    explicit QVRDocManager(CPlaybackController& playback) : m_playback(playback) {}
    ~QVRDocManager() override = default;

    CDocument* OpenDocumentFile(LPCTSTR path) override;

private:
    CPlaybackController& m_playback;
};

// Ties the document, the main frame and the view together: makes the document over the
// presentation's owner and the frame for it with the program's maker, and hands the video
// windows to the engine once the frame is up. The program makes it once the owner exists.
class QVRDocTemplate : public CSingleDocTemplate {
public:
    // Makes the main frame for the document (the program's, which names the shell's class).
    using FrameMaker = std::function<CFrameWnd*(QVRDoc& document)>;

    QVRDocTemplate(UINT resourceId, CPresentationOwner& owner, FrameMaker makeFrame,
                   CRuntimeClass* viewClass);
    ~QVRDocTemplate() override = default;

    CDocument* CreateNewDocument() override;
    CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other) override;

    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) override;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;

private:
    CPresentationOwner& m_owner;
    FrameMaker m_makeFrame;
    // The one document this template made (null before): the frame is made for it.
    QVRDoc* m_made = nullptr;
};
// The open-file filter: Windows Media files, then all files.
std::wstring GetOpenFileFilter();
