// The window-free part of a markup context: reference count, object factory and the answers
// of a context without a window.
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"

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
    if (object != nullptr && object->BindContext(this)) {
        AddRef();  // the element's reference to its factory, given up in FinalizeMarkupObject
    }
    return object;
}

void CUTKMarkupObjectFactory::FinalizeMarkupObject(CUTKMarkupObject* element)
{
    // Only the factory's own elements come here (they call it on their context).
    if (element == nullptr || !element->BindContext(nullptr)) {
        return;
    }
    Release();  // the element's reference, taken in CreateMarkupObject
}

void CUTKMarkupObjectFactory::OnElementCursorChanged(CUTKMarkupInputElement* /*element*/) {}

void CUTKMarkupObjectFactory::OnInvalidateVisual(CUTKMarkupObject* /*element*/) {}

void CUTKMarkupObjectFactory::OnInvalidateArrange(CUTKMarkupObject* /*element*/) {}

void CUTKMarkupObjectFactory::RaiseEvent(CUTKMarkupInputElement* /*source*/,
                                         CUTKMarkupRoutedEventArgs* /*args*/)
{
}

CUTKMarkupDelegate* CUTKMarkupObjectFactory::FindDelegate(const char16_t* /*name*/) const
{
    return nullptr;
}

void CUTKMarkupObjectFactory::CaptureMouse(CUTKMarkupInputElement* /*element*/) {}

void CUTKMarkupObjectFactory::ReleaseMouseCapture(CUTKMarkupInputElement* /*element*/) {}

CUTKMarkupInputElement* CUTKMarkupObjectFactory::GetCapture() const noexcept
{
    return nullptr;
}

void CUTKMarkupObjectFactory::FocusElement(CUTKMarkupInputElement* /*element*/) {}

MarkupColor CUTKMarkupObjectFactory::GetDefaultTextColor() const noexcept
{
    return 0;
}

const MarkupFontDescription* CUTKMarkupObjectFactory::GetDefaultFontDescription() const noexcept
{
    return nullptr;
}

CUTKMarkupFont* CUTKMarkupObjectFactory::GetFont(const MarkupFontDescription& /*font*/)
{
    return nullptr;
}

void CUTKMarkupObjectFactory::SetDefaultFontDescription(
    const MarkupFontDescription& /*font*/) noexcept
{
}

void CUTKMarkupObjectFactory::SetDefaultTextColor(MarkupColor /*color*/) noexcept {}

CUTKMarkupDrawingContext* CUTKMarkupObjectFactory::CreateMeasureContext()
{
    return nullptr;
}

IUTKMarkupImageSource* CUTKMarkupObjectFactory::GetImageSource() noexcept
{
    return nullptr;
}

std::unique_ptr<CUTKMarkupThemePainter> CUTKMarkupObjectFactory::CreateThemePainter()
{
    return std::make_unique<CUTKMarkupThemePainter>();
}

std::unique_ptr<IUTKMarkupPressLoop> CUTKMarkupObjectFactory::CreatePressLoop(unsigned /*timerId*/)
{
    return nullptr;
}
