// OpenFileDlgDocManager: the program's document manager with the shell's open-file dialog in
// place of the plain one: the same title, filter and remembered filter index, plus the
// dialog's remembered placement, view mode and sort order.
#pragma once

#include "player/core/document/QVRDoc.h"

class OpenFileDlgDocManager : public QVRDocManager {
public:
    explicit OpenFileDlgDocManager(CPlaybackController& playback) : QVRDocManager(playback) {}
    ~OpenFileDlgDocManager() override = default;

    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openDialog,
                          CDocTemplate* docTemplate) override;
};
