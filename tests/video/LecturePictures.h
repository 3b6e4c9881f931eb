// ffmpeg's pictures of the recorded lecture (LectureCases.h) and the look at the two windows
// that show its camera and its screen: each must show the whole picture (time and number)
// whose span covers a position, or past its video's last picture that one.
#pragma once

#include "tests/video/CameraFrames.h"
#include "tests/video/LectureCases.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

struct LecturePictures {
    // Where the screen (at half its size) and the camera carry their time and number. The
    // screen is scaled by the renderer and by ffmpeg a little differently: its bands are told
    // apart with a wider margin than the camera's, which is shown one to one.
    static constexpr CameraFrames::Bands kScreenBands{92, 140, 152, 200};
    static constexpr CameraFrames::Bands kCameraBands{6, 44, 196, 236};
    static constexpr double kScreenLimit = 0.08;
    static constexpr double kCameraLimit = CameraFrames::kSamePicture;
    // The last pictures: the screen's at 39.546 s, the camera's at 39.979 s.
    static constexpr double kScreenLast = 39.9;
    static constexpr double kCameraLast = 39.99;

    explicit LecturePictures(const LectureCase& lecture)
        : screen(lecture.screenPictures, 0.046, 2),
          camera(lecture.cameraPictures, 4.046, 15),
          cameraEnd(lecture.cameraEndPictures, 39.046, 15)
    {
    }
    // All of ffmpeg's pictures are at hand.
    bool Complete() const
    {
        return screen.Count() == 80 && camera.Count() == 45 && cameraEnd.Count() == 15;
    }

    // True when the picture shown is the one whose span covers the position. The file keeps
    // picture times in whole milliseconds, off the grid by up to half of one, and the position
    // is told in whole ones too: within a millisecond and a half of a change either picture may
    // be the position's. The span is the picture's own (Index names the next picture a little
    // before its time).
    static bool Covers(const CameraFrames& pictures, int shown, double at)
    {
        const double begins = pictures.first + shown / pictures.rate;
        return shown >= 0 && shown < pictures.Count() && at >= begins - 0.0015 &&
               at < begins + 1 / pictures.rate + 0.0015;
    }

    // Each window shows the picture covering `at`; the camera is looked at where its
    // pictures are at hand (4 s to 7 s, and its last second). `pump(ms)` handles messages
    // between looks.
    template <typename PumpFor>
    void ExpectShown(HWND cameraWindow, HWND screenWindow, double at, const std::string& what,
                     PumpFor pump) const
    {
        const double screenAt = std::min(at, kScreenLast);
        const int shownScreen = screen.SettledStampedMatch(
            screenWindow, kScreenBands, kScreenLimit, [&] { pump(300); },
            [&](int picture) { return Covers(screen, picture, screenAt); });
        EXPECT_TRUE(Covers(screen, shownScreen, screenAt))
            << what << " at " << at << ": the screen shows " << shownScreen << ", not "
            << screen.Index(screenAt);
        const CameraFrames* pictures = at >= 4.05 && at < 6.99 ? &camera
                                       : at >= 39.05          ? &cameraEnd
                                                              : nullptr;
        if (pictures == nullptr) {
            return;
        }
        const double cameraAt = std::min(at, kCameraLast);
        const int shownCamera = pictures->SettledStampedMatch(
            cameraWindow, kCameraBands, kCameraLimit, [&] { pump(100); },
            [&](int picture) { return Covers(*pictures, picture, cameraAt); });
        EXPECT_TRUE(Covers(*pictures, shownCamera, cameraAt))
            << what << " at " << at << ": the camera shows " << shownCamera << ", not "
            << pictures->Index(cameraAt);
    }

    CameraFrames screen;
    CameraFrames camera;
    CameraFrames cameraEnd;
};
