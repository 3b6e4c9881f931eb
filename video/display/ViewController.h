// The display half of the engine: one windowless video renderer per video stream, drawing
// into the window the engine names through a video board, kept at that window's client size,
// repainted, told about display-mode changes, and the screen saver held off while any
// renderer exists. The engine object owns one controller for its whole life.
#pragma once

#include "video/display/CVideoBoard.h"
#include "video/graph/GraphVideoView.h"
#include "video/display/ReaderDisplay.h"
#include "video/display/ShownReader.h"

#include "platform/base/CComPtr.h"

#include <windows.h>
#include <dshow.h>

#include <string>

class CFullScrWindow;
struct IMFVideoDisplayControl;

class ViewController : public ReaderDisplay, public GraphVideoView {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The engine object's current playback settings text, read at each renderer insertion
    // and monitor choice; the engine object sets it whenever it changes.
    void SetPlaySettingsText(const wchar_t* text);
    std::wstring PlaySettingsText() const;
    // The engine's hidden window: a renderer drawing there gets an empty rectangle.
    void SetHiddenWindow(HWND window) { m_hiddenWindow = window; }
    // Whether the attached source is a presentation reader (missing decoders are then named
    // to the user) rather than the network receiver.
    void SetReaderSource(BOOL reader) { m_readerSource = reader; }

    // The presentation reader whose video streams get renderers; the controller never owns it.
    std::wstring AttachReader(ShownReader* reader) override;
    void DetachReader(const PlaybackGraph& playback) override;
    void DetachReader();
    std::wstring PrepareRenderers() override;
    std::wstring RenderStillFrame() override;
    BOOL AreRenderersConnected(const ShownReader* reader) override;
    std::wstring ConnectRenderers();
    void RefreshEvrFrame();
    BOOL IsReaderPlaying();
    BOOL IsReaderPaused();
    ShownReader* AttachedReader() const { return m_reader; }
    // To the attached reader while it plays.
    void SetVolume(long volume, BOOL mute);
    void OnMainWindowMoved();

    std::wstring InsertVideoRender(IPin* output, IGraphBuilder* graph, int index) override;
    void RemoveVideoRender(int index);
    void RemoveAllRenderers();

    HWND GetBoardWindow(int index) const override;
    void DetachBoard(int index);
    std::wstring InsertVideoWindow(HWND window, int index);

    std::wstring UpdateVideoPosition(HWND window);
    // The renderer's repaint of the window's pictures; update is the part of the client area
    // to be painted, NULL for all of it. A renderer that cannot paint its border colour (Wine's)
    // stretches its repaint over the whole window and keeps that picture in the bands beside
    // the later frames: for it the engine paints the bands, and the renderer repaints its
    // picture only where needed: not while frames are coming (the next one redraws it) and not
    // when the update misses the picture.
    void RepaintVideo(HWND window, HDC dc, const RECT* update = nullptr);
    // After a move, or a frame just presented: such a renderer's picture needs no repaint.
    void RepaintBands(HWND window);
    void RepaintAll();
    // The bands of the client area beside the stream's picture get the border colour, black.
    void PaintBorders(HWND window, HDC dc);
    // Where the stream's picture lies inside the destination rectangle: letter-boxed to the
    // picture's proportions, as the renderer places it. FALSE while its size is not known.
    BOOL PictureRect(int index, const RECT& target, RECT* picture) const;
    // The destination rectangle the stream's renderer was last given; FALSE without one.
    BOOL VideoPosition(int index, RECT* target) const;
    // FALSE when the stream's renderer does not take a border colour: the engine paints them.
    BOOL RendererPaintsBorders(int index) const;
    // True while the window shows a still picture of the attached reader's (stopped or
    // paused, not full screen): a renderer presents a picture only when it gets one, so a
    // window that changed its size or came back shows it again only after a new delivery.
    BOOL ShowsStillPicture(HWND window);
    // Delivers the still picture of the current position once more, at the window's size.
    void RefreshStillPicture(HWND window);
    BOOL OnPreTranslateMessage(const MSG* message);
    void OnDisplayModeChanged();
    void OnBoardTimer(UINT_PTR id);

    virtual BOOL IsFullScreen();
    BOOL CanFullScreen();
    virtual std::wstring SetFullScreen(HWND requester, BOOL on);
    BOOL IsCursorOverPanel();
    BOOL IsPanelShown();
    CFullScrWindow* FullScreenWindow(int index) const;

    void AllowScreenSaver(BOOL allow);
    BOOL IsScreenSaverHeld() const { return m_screenSaverHeld; }

    IBaseFilter* RendererFilter(int index) const;
    BOOL HasEvrControl() const;
    BOOL HasDisplayControl(int index) const;

    // Windowless renderer creation; every result is an error text, empty on success. A
    // failure leaves nothing behind: no reference in the outputs, no filter in the graph.
    static std::wstring CreateEvr(IGraphBuilder* graph, HWND window, IBaseFilter** renderer,
                                  IMFVideoDisplayControl** control);
    // Mode 1 VMR-9, 2 VMR-7.
    static std::wstring CreateVmr(IGraphBuilder* graph, int mode, HWND window,
                                  IBaseFilter** renderer, IUnknown** control);
    static std::wstring CreateAutoRenderer(IGraphBuilder* graph, HWND window,
                                           IBaseFilter** renderer, IUnknown** vmrControl,
                                           IMFVideoDisplayControl** evrControl);

private:
    void ReleaseControls(int index);
    // The picture of the stream needs the renderer's repaint for this update.
    BOOL NeedsRendererRepaint(int index, HWND window, const RECT* update) const;
    std::wstring EnterFullScreen(int index);
    std::wstring ReinsertRenderer(int index);
    void LeaveFullScreen();
    void ReleaseRenderer(int index, BOOL removeFromGraph);

    mutable CRITICAL_SECTION m_lock;
    std::wstring m_settingsText;
    HWND m_hiddenWindow = nullptr;
    BOOL m_readerSource = FALSE;
    ShownReader* m_reader = nullptr;
    BOOL m_renderersConnected = FALSE;
    CFullScrWindow* m_fullScreen[2] = {};
    CVideoBoard m_placeholderBoard[2];
    CVideoBoard m_rendererBoard[2];
    CComPtr<IBaseFilter> m_rendererFilter[2];
    CComPtr<IGraphBuilder> m_rendererGraph[2];
    // IVMRWindowlessControl9 or IVMRWindowlessControl: both have the same operations in the
    // same order, so one slot serves both.
    CComPtr<IUnknown> m_vmrControl[2];
    CComPtr<IMFVideoDisplayControl> m_evrControl[2];
    BOOL m_paintsBorders[2] = {TRUE, TRUE};
    BOOL m_screenSaverHeld = FALSE;
};
