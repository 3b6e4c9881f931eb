// The window-free part of a markup context: reference count, object factory and parse.
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"

#include "toolkit/markup/builder/CUTKMarkupBuilder.h"
#include "toolkit/markup/builder/CUTKMarkupParser.h"
#include "toolkit/markup/elements/CUTKMarkupInputElement.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

CUTKMarkupObjectFactory::CUTKMarkupObjectFactory()
{
    // The first factory of the process registers every property; objects made before it would
    // get value stores too short to hold anything.
    static const bool registered = [] {
        CUTKMarkupType::RegisterAllTypes();
        return true;
    }();
    (void)registered;
}

CUTKMarkupObjectFactory::~CUTKMarkupObjectFactory() = default;

long CUTKMarkupObjectFactory::AddRef() noexcept
{
    return m_refCount.fetch_add(1) + 1;
}

long CUTKMarkupObjectFactory::Release()
{
    long count = m_refCount.load();
    do {
        if (count <= 0) {
            return 0;
        }
    } while (!m_refCount.compare_exchange_weak(count, count - 1));
    if (count == 1) {
        delete this;
        return 0;
    }
    return count - 1;
}

CUTKMarkupObject* CUTKMarkupObjectFactory::CreateMarkupObject(CUTKMarkupType* type)
{
    if (type == nullptr) {
        return nullptr;
    }
    // Types first used after the first factory (tests, late classes) register here.
    type->EnsurePropertiesRegistered();
    CUTKMarkupObject* object = type->CreateInstance();
    if (auto* element = MarkupCast<CUTKMarkupInputElement>(object)) {
        element->SetContext(this);
        AddRef();  // the element's reference to its factory, given up in FinalizeMarkupObject
    }
    return object;
}

void CUTKMarkupObjectFactory::FinalizeMarkupObject(CUTKMarkupInputElement* element)
{
    if (element == nullptr || element->GetContext() != this) {
        return;
    }
    element->SetContext(nullptr);
    Release();  // the element's reference, taken in CreateMarkupObject
}

void CUTKMarkupObjectFactory::OnElementCursorChanged(CUTKMarkupInputElement* /*element*/) {}

CUTKMarkupObject* CUTKMarkupObjectFactory::Parse(const char16_t* text)
{
    if (text == nullptr) {
        OnParseStart();
        return nullptr;
    }
    return Parse(text, text + MarkupStrLen(text));
}

CUTKMarkupObject* CUTKMarkupObjectFactory::Parse(const char16_t* begin, const char16_t* end)
{
    OnParseStart();
    m_lastError.clear();
    if (begin == nullptr) {
        return nullptr;
    }
    CUTKMarkupParser parser;
    parser.SetSource(begin, end);
    CUTKMarkupBuilder builder(this);
    CUTKMarkupObject* root = builder.Parse(&parser);
    m_lastError = builder.GetErrorText();
    return root;
}
