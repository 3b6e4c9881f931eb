// The library's two process-wide pointers (the engine object and the player's callback
// object) and the engine's log lines, which all go to the player through the callback.
#pragma once

#include "Common/QVRInterfaces.h"

#include <string>

IQVRVideo* GetEngineObject();
QVRInstance* GetEngineCallback();
// Written only by the exports (and by tests standing in for them).
void SetEngineObject(IQVRVideo* engine);
void SetEngineCallback(QVRInstance* callback);

// The text dump of the graph last prepared for playing ("LastPlayGraph:" and its lines).
std::wstring& StoredGraphText();

// "V.Unexp.cond.(%s, %u): %s" and its siblings; nothing when no callback is known yet.
void LogUnexpected(const char* file, unsigned line, const std::wstring& text);
void LogUnexpectedHr(const char* file, unsigned line, HRESULT code, const std::wstring& text);
void LogLocalError(const char* file, unsigned line, const std::wstring& text);
void LogInfo(const char* file, unsigned line, const std::wstring& text);

// Makes text an object's stored error; when it replaces a different one it also goes to the log
// (at file and line), as the player may be shown only the text it heard of first.
void ReplaceErrorText(std::wstring& stored, const std::wstring& text, const char* file,
                      unsigned line);

#define LOG_UNEXPECTED(text) LogUnexpected(__FILE__, __LINE__, (text))
#define LOG_UNEXPECTED_HR(code, text) LogUnexpectedHr(__FILE__, __LINE__, (code), (text))
#define LOG_LOCAL_ERROR(text) LogLocalError(__FILE__, __LINE__, (text))
#define LOG_INFO(text) LogInfo(__FILE__, __LINE__, (text))
