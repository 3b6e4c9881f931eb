// The recorded lecture (make-media.sh) in each codec it comes in: a screen captured twice a
// second with a key frame only every 6 s (13 s in MS Video 1) beside a camera with one every
// 0.8 s, every picture carrying its time and number, and ffmpeg's pictures of both (the camera's
// from 4 s to 7 s and its last second).
#pragma once

struct LectureCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* screenPictures;  // every screen picture, 2 a second from 0.046 s, 320x240
    const wchar_t* cameraPictures;  // the camera's from 4 s to 7 s, 15 a second
    const wchar_t* cameraEndPictures;  // the camera's last second, 15 a second from 39.046 s
};

inline constexpr LectureCase kLectureCases[] = {
    {"Wmv2", L"screen-recording.wmv", L"screen-recording-screen.bgr",
     L"screen-recording-camera-4s-7s.bgr", L"screen-recording-camera-39s-40s.bgr"},
    {"MsVideo1", L"screen-recording-video1.wmv", L"screen-recording-video1-screen.bgr",
     L"screen-recording-video1-camera-4s-7s.bgr", L"screen-recording-video1-camera-39s-40s.bgr"},
};
