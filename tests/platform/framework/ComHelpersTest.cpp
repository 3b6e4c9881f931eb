// COM helpers: reference counting of the smart pointers and the E_POINTER error on an empty
// one, BSTR ownership, variant equality and conversion, dates and their text forms.
#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

namespace {

// A COM object that exposes its reference count. It starts at 1 for the test's own reference and
// does not delete itself at zero, so it can live on the stack and be inspected after the smart
// pointers are gone.
class Counted : public IUnknown {
public:
    LONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown) {
            *out = this;
            // The caller receives a reference of its own, so the count goes up before the pointer
            // is used.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST(ComHelpers, SmartPointerCounting)
{
    Counted object;
    {
        CComPtr<IUnknown> a(&object);
        EXPECT_EQ(2, object.refs);
        CComPtr<IUnknown> b = a;
        EXPECT_EQ(3, object.refs);
        // Moving hands the reference over: the count stays at 3 and b becomes empty.
        CComPtr<IUnknown> c(std::move(b));
        EXPECT_EQ(3, object.refs);
        EXPECT_TRUE(!b);
        IUnknown* raw = nullptr;
        EXPECT_EQ(S_OK, a.CopyTo(&raw));
        EXPECT_EQ(4, object.refs);
        raw->Release();
        // Releasing raw brought the count back to 3; this pointer takes its own reference, which
        // makes 4.
        CComQIPtr<IUnknown> q(static_cast<IUnknown*>(&object));
        EXPECT_EQ(4, object.refs);
        EXPECT_TRUE(a.IsEqualObject(&object));
        q.Release();
        // Detach gives up the reference without releasing it, so it is released by hand. With q
        // released too, the count is 2, and the end of the scope drops a's reference.
        c.Detach()->Release();
    }
    EXPECT_EQ(1, object.refs);
}

TEST(ComHelpers, EmptyPointerRaisesEPointer)
{
    CComPtr<IUnknown> empty;
    try {
        empty->AddRef();
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(E_POINTER, e->m_sc);
        e->Delete();
    }
    IUnknown* out = nullptr;
    // The same error comes back as a return value here, while the arrow operator above throws it.
    EXPECT_EQ(E_POINTER, empty.QueryInterface(&out));
}

TEST(ComHelpers, Bstr)
{
    CComBSTR a(L"text");
    EXPECT_EQ(4u, a.Length());
    CComBSTR b = a;
    // Copying allocates a second string, so each object frees its own.
    EXPECT_NE(static_cast<BSTR>(a), static_cast<BSTR>(b));
    EXPECT_TRUE(b == L"text");
    b += L" more";
    EXPECT_TRUE(b == L"text more");
    // An empty object and an empty string compare as equal.
    EXPECT_TRUE(CComBSTR() == L"");
    // Ownership passes to the caller, who must free the string.
    BSTR detached = b.Detach();
    EXPECT_TRUE(!b);
    ::SysFreeString(detached);
    CComBSTR fromString(CString(L"cs"));
    EXPECT_EQ(2u, fromString.Length());
}

TEST(ComHelpers, VariantEqualityAndConversion)
{
    EXPECT_TRUE(COleVariant(L"abc") == COleVariant(L"abc"));
    EXPECT_FALSE(COleVariant(L"abc") == COleVariant(L"ABC"));
    // Equality compares the type as well as the value: a long 1 and a short 1 differ.
    EXPECT_FALSE(COleVariant(static_cast<long>(1)) == COleVariant(static_cast<short>(1)));
    // With VT_BOOL any non-zero number becomes the same true value, so 5 and 1 are equal.
    EXPECT_TRUE(COleVariant(static_cast<short>(5), VT_BOOL) ==
                COleVariant(static_cast<long>(1), VT_BOOL));
    EXPECT_TRUE(COleVariant() == COleVariant());
    COleVariant v(static_cast<long>(42));
    v.ChangeType(VT_BSTR);
    EXPECT_EQ(VT_BSTR, v.vt);
    EXPECT_STREQ(L"42", v.bstrVal);
    COleVariant copy;
    copy = v;
    EXPECT_TRUE(copy == v);
    COleVariant text(L"not a number");
    try {
        // A failed conversion throws here, whereas CComVariant's ChangeType below returns an
        // HRESULT.
        text.ChangeType(VT_I4);
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_TRUE(FAILED(e->m_sc));
        e->Delete();
    }
    CComVariant com(7);
    EXPECT_EQ(VT_I4, com.vt);
    EXPECT_EQ(S_OK, com.ChangeType(VT_R8));
    EXPECT_EQ(7.0, com.dblVal);
}

TEST(ComHelpers, DatesAndTheirTextForms)
{
    COleDateTime day(2010, 11, 6, 0, 0, 0);
    ASSERT_EQ(COleDateTime::valid, day.GetStatus());
    // The arguments are year, month, day, but this format puts the day before the month, so 6
    // November reads 06-11.
    EXPECT_STREQ(L"2010-06-11", day.Format(L"%Y-%d-%m").GetString());
    COleDateTime noon(2010, 11, 6, 12, 30, 0);
    EXPECT_STREQ(L"2010-06-11T12:30:00", noon.Format(L"%Y-%d-%mT%H:%M:%S").GetString());
    EXPECT_EQ(2010, noon.GetYear());
    EXPECT_EQ(11, noon.GetMonth());
    EXPECT_EQ(6, noon.GetDay());
    EXPECT_EQ(12, noon.GetHour());
    EXPECT_EQ(30, noon.GetMinute());
    EXPECT_EQ(7, noon.GetDayOfWeek());  // a Saturday
    // January to October have 304 days in 2010, plus 6.
    EXPECT_EQ(310, noon.GetDayOfYear());
    EXPECT_NEAR(12.5 / 24, noon.m_dt - day.m_dt, 1e-9);
    // Dates count whole days from 30 December 1899, with the time of day as the fraction.
    EXPECT_EQ(40488.0, day.m_dt);

    COleDateTime bad;
    // SetDateTime returns 0 on success and non-zero for a date that does not exist.
    EXPECT_NE(0, bad.SetDateTime(2010, 2, 30, 0, 0, 0));
    EXPECT_EQ(COleDateTime::invalid, bad.GetStatus());
    EXPECT_STREQ(L"Invalid DateTime", bad.Format(L"%Y").GetString());
    EXPECT_EQ(-1, bad.GetYear());
    // 2011 is not a leap year and 2012 is; hour 24 is out of range.
    EXPECT_NE(0, bad.SetDateTime(2011, 2, 29, 0, 0, 0));
    EXPECT_EQ(0, bad.SetDateTime(2012, 2, 29, 0, 0, 0));
    EXPECT_NE(0, bad.SetDateTime(2012, 1, 1, 24, 0, 0));
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    // A null date formats as an empty string, unlike an invalid one.
    EXPECT_STREQ(L"", none.Format(L"%Y").GetString());
    COleDateTime time;
    EXPECT_EQ(0, time.SetTime(12, 30, 0));
    // A time alone has day part 0: half a day plus 30 of 1440 minutes.
    EXPECT_DOUBLE_EQ(0.5 + 30.0 / 1440, time.m_dt);
}

}  // namespace
