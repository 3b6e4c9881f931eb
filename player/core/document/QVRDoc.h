// The document: it holds no presentation data itself. Opening creates the program's open
// presentation, which the presentation's owner (PresentationOwner.h) installs in place of the
// previous one only on success; a new document closes it the same way. The
// document keeps the window title (file name and path, or the opening progress) and copies it
// to the hidden owner window's caption.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/document/PresentationOwner.h"

#include <memory>
#include <string>

class CPlaybackController;
class IOpenPresentation;
class IPlayerShell;

class QVRDoc : public CDocument {
    DECLARE_DYNCREATE(QVRDoc)

public:
    QVRDoc();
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
    // The controller that the opened presentation is installed into; the template hands it
    // to the document it makes. Without one nothing opens.
    void SetPlayback(CPlaybackController* playback) { m_playback = playback; }

    // "a.wmv (C:\Talks\a.wmv)" for a path whose last backslash is not its first character.
    static std::wstring TitleFor(const std::wstring& text);

protected:
    // Opens a presentation; the error text in *error and null on failure. The program's own
    // opener reads a presentation file through the engine.
    virtual std::unique_ptr<IOpenPresentation> OpenPresentation(const std::wstring& path,
                                                                std::wstring* error);

    DECLARE_MESSAGE_MAP()

private:
    void Show(const LifeOutcome& outcome);

    double m_openProgress = -1;
    IPlayerShell* m_shell = nullptr;
    CPlaybackController* m_playback = nullptr;
};

// The document manager: refuses paths that do not exist; the shell's own adds the open dialog.
class QVRDocManager : public CDocManager {
public:
    QVRDocManager() = default;
    ~QVRDocManager() override = default;

    CDocument* OpenDocumentFile(LPCTSTR path) override;
};

// Ties the document, the main frame and the view together; hands the document the playback
// controller and the video windows to the engine once the frame is up.
class QVRDocTemplate : public CSingleDocTemplate {
public:
    QVRDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                   CRuntimeClass* viewClass, CPlaybackController& playback);
    ~QVRDocTemplate() override = default;

    CDocument* CreateNewDocument() override;

    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) override;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;

private:
    CPlaybackController& m_playback;
};

QVRDoc* TheDocument();
// The open-file filter: Windows Media files, then all files.
std::wstring GetOpenFileFilter();
