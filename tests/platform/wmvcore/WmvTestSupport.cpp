// Runtime binding, expected lists and sample reading for the stand-in tests.
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace orvane::test {

// The library is loaded once, on the first call, and stays loaded for the rest of the process. The
// checks stand outside the initialiser, so they run on every call and each test that needs the
// runtime fails, not just the first one.
const WmRuntime& Runtime()
{
    static WmRuntime runtime = [] {
        WmRuntime r;
        r.module = LoadLibraryW(L"wmvcore.dll");
        if (r.module != nullptr) {
            r.createReader = Proc<decltype(r.createReader)>(r.module, "WMCreateReader");
            r.createSyncReader = Proc<decltype(r.createSyncReader)>(r.module, "WMCreateSyncReader");
            r.createProfileManager =
                Proc<decltype(r.createProfileManager)>(r.module, "WMCreateProfileManager");
            r.createEditor = Proc<decltype(r.createEditor)>(r.module, "WMCreateEditor");
        }
        return r;
    }();
    EXPECT_NE(runtime.module, nullptr) << "wmvcore.dll not loadable";
    EXPECT_NE(runtime.createSyncReader, nullptr);
    return runtime;
}

// Opened in binary mode, so carriage returns stay in the text and Lines removes them. Reading
// stops at the first empty read, whether that is the end of the file or an error.
std::string ReadMediaText(const std::wstring& name)
{
    std::string text;
    FILE* f = _wfopen(MediaPath(name.c_str()).c_str(), L"rb");
    if (f == nullptr) {
        return text;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) {
        text.append(buffer, n);
    }
    fclose(f);
    return text;
}

// Splits at line feeds and leaves out empty lines: "a\r\n\r\nb" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The carriage return goes first, so that a line holding nothing else counts as empty in
        // the next check.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<SampleRow> ExpectedSamples(const std::wstring& fixture,
                                       const std::vector<WORD>& streamNumbers)
{
    std::vector<SampleRow> rows;
    const std::string text = ReadMediaText(fixture + L".packets.csv");
    EXPECT_FALSE(text.empty()) << "missing expected packet list";
    for (const std::string& line : Lines(text)) {
        unsigned index = 0;
        unsigned long long pts = 0;
        unsigned size = 0;
        int key = 0;
        // All four fields must parse, and the index must be in range before it is used below. With
        // stream numbers 1, 2, 3 the line "1,40,512,1" becomes stream 2 at 40 ms with 512 bytes, a
        // key frame. A bad line fails the test but the remaining ones are still read.
        if (std::sscanf(line.c_str(), "%u,%llu,%u,%d", &index, &pts, &size, &key) != 4 ||
            index >= streamNumbers.size()) {
            ADD_FAILURE() << "bad expected line " << line;
            continue;
        }
        rows.push_back({streamNumbers[index], pts, size, key != 0});
    }
    return rows;
}

// Gives back each interface it obtains, so callers can still expect the reader's last Release to
// return 0.
std::vector<WORD> StreamNumbers(IUnknown* reader)
{
    std::vector<WORD> numbers;
    IWMProfile* profile = nullptr;
    if (FAILED(reader->QueryInterface(IID_IWMProfile, reinterpret_cast<void**>(&profile)))) {
        ADD_FAILURE() << "no IWMProfile";
        return numbers;
    }
    DWORD count = 0;
    EXPECT_EQ(profile->GetStreamCount(&count), S_OK);
    for (DWORD i = 0; i < count; ++i) {
        IWMStreamConfig* config = nullptr;
        if (SUCCEEDED(profile->GetStream(i, &config))) {
            WORD number = 0;
            config->GetStreamNumber(&number);
            numbers.push_back(number);
            config->Release();
        }
    }
    profile->Release();
    return numbers;
}

QWORD DurationAttribute(IUnknown* reader)
{
    IWMHeaderInfo* info = nullptr;
    if (FAILED(reader->QueryInterface(IID_IWMHeaderInfo, reinterpret_cast<void**>(&info)))) {
        ADD_FAILURE() << "no IWMHeaderInfo";
        return 1;
    }
    // Stream 0 addresses the attributes of the whole file. The length goes in as the room
    // available, the 8 bytes of value, and value keeps its initial 1 if the call writes nothing.
    WORD stream = 0;
    WMT_ATTR_DATATYPE type = WMT_TYPE_DWORD;
    QWORD value = 1;
    WORD length = sizeof(value);
    EXPECT_EQ(info->GetAttributeByName(&stream, L"Duration", &type,
                                       reinterpret_cast<BYTE*>(&value), &length),
              S_OK);
    info->Release();
    return value;
}

// Asks for stream 0, which means the next sample of whichever stream comes first. The only way out
// is a failing call, so *end is set on return, with NS_E_NO_MORE_SAMPLES after a complete read.
std::vector<SampleRow> ReadAllSamples(IWMSyncReader* reader, HRESULT* end)
{
    std::vector<SampleRow> rows;
    for (;;) {
        INSSBuffer* buffer = nullptr;
        QWORD time = 0;
        QWORD duration = 0;
        DWORD flags = 0;
        WORD stream = 0;
        const HRESULT hr =
            reader->GetNextSample(0, &buffer, &time, &duration, &flags, nullptr, &stream);
        if (FAILED(hr)) {
            *end = hr;
            return rows;
        }
        DWORD length = 0;
        buffer->GetLength(&length);
        // The length is taken before the buffer is given back; holding on to buffers would let
        // memory grow with the file.
        buffer->Release();
        rows.push_back({stream, time / 10000, length, (flags & WM_SF_CLEANPOINT) != 0});
    }
}

// The caller owns the returned reader and must release it. Null is returned on any failure, so
// tests check for it before going on.
IWMSyncReader* OpenSync(const wchar_t* fixture)
{
    IWMSyncReader* reader = nullptr;
    const WmRuntime& rt = Runtime();
    if (rt.createSyncReader == nullptr) {
        return nullptr;
    }
    EXPECT_EQ(rt.createSyncReader(nullptr, 0, &reader), S_OK);
    if (reader == nullptr) {
        return nullptr;
    }
    const HRESULT hr = reader->Open(MediaPath(fixture).c_str());
    // Narrows the name character by character for the message, which suits only plain ASCII
    // fixture names.
    EXPECT_EQ(hr, S_OK) << "opening " << std::string(fixture, fixture + wcslen(fixture));
    if (FAILED(hr)) {
        reader->Release();
        return nullptr;
    }
    return reader;
}

}  // namespace orvane::test
