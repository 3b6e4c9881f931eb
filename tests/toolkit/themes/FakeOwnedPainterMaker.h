// A stand-in for the controls' maker of the gallery, slider and progress painters a paint
// manager owns (toolkit/themes/OwnedPainterSeam.h). The themes hold those painters by name only,
// so it hands out tokens of its own in their place and writes down who asked for which, each
// refresh and each delete: the themes' tests see what a paint manager does with its painters
// with no control linked.
#pragma once

#include "toolkit/themes/OwnedPainterSeam.h"

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace orvane::test {

class FakeOwnedPainterMaker final : public IUTKOwnedPainterMaker {
public:
    enum class Kind { Gallery, Slider, Progress };

    // What the maker handed out; a paint manager only ever gets its address.
    struct Painter {
        Kind kind;
        int number;  // in the order they were made, from 0
        CUTKPaintManager* owner;
        BOOL office2007;
        int refreshes = 0;
        int deletes = 0;
    };

    // Installed for its lifetime; the maker installed before is put back after.
    FakeOwnedPainterMaker() : m_previous(UTKGetOwnedPainterMaker())
    {
        UTKSetOwnedPainterMaker(this);
    }
    ~FakeOwnedPainterMaker()
    {
        if (UTKGetOwnedPainterMaker() == this) {
            UTKSetOwnedPainterMaker(m_previous);
        }
    }
    FakeOwnedPainterMaker(const FakeOwnedPainterMaker&) = delete;
    FakeOwnedPainterMaker& operator=(const FakeOwnedPainterMaker&) = delete;

    // Every ask in order ("make slider 1 office2007", "refresh 0 1 2", "delete gallery 0").
    std::vector<std::string> calls;
    // Deletes of what this maker never made.
    int strangerDeletes = 0;

    const std::deque<Painter>& Painters() const { return m_painters; }
    // The token behind a pointer a paint manager hands out; null for anything else.
    const Painter* Find(const void* painter) const
    {
        for (const Painter& made : m_painters) {
            if (static_cast<const void*>(&made) == painter) {
                return &made;
            }
        }
        return nullptr;
    }

    CUTKControlGalleryPaintManager* MakeGalleryPainter(CUTKPaintManager* owner,
                                                       BOOL office2007) override
    {
        return reinterpret_cast<CUTKControlGalleryPaintManager*>(
            Make(Kind::Gallery, owner, office2007));
    }
    CUTKSliderPaintManager* MakeSliderPainter(CUTKPaintManager* owner, BOOL office2007) override
    {
        return reinterpret_cast<CUTKSliderPaintManager*>(Make(Kind::Slider, owner, office2007));
    }
    CUTKProgressPaintManager* MakeProgressPainter(CUTKPaintManager* owner,
                                                  BOOL office2007) override
    {
        return reinterpret_cast<CUTKProgressPaintManager*>(
            Make(Kind::Progress, owner, office2007));
    }

    void RefreshPainters(CUTKControlGalleryPaintManager* gallery, CUTKSliderPaintManager* slider,
                         CUTKProgressPaintManager* progress) override
    {
        std::string call = "refresh";
        for (const void* painter : {static_cast<const void*>(gallery),
                                    static_cast<const void*>(slider),
                                    static_cast<const void*>(progress)}) {
            Painter* made = Mine(painter);
            if (made != nullptr) {
                ++made->refreshes;
            }
            call += made != nullptr ? " " + std::to_string(made->number) : " -";
        }
        calls.push_back(call);
    }

    void DeletePainter(CUTKControlGalleryPaintManager* painter) override { Delete(painter); }
    void DeletePainter(CUTKSliderPaintManager* painter) override { Delete(painter); }
    void DeletePainter(CUTKProgressPaintManager* painter) override { Delete(painter); }

private:
    static const char* Name(Kind kind)
    {
        return kind == Kind::Gallery ? "gallery" : kind == Kind::Slider ? "slider" : "progress";
    }

    Painter* Make(Kind kind, CUTKPaintManager* owner, BOOL office2007)
    {
        m_painters.push_back(
            Painter{kind, static_cast<int>(m_painters.size()), owner, office2007 ? TRUE : FALSE});
        calls.push_back(std::string("make ") + Name(kind) + " " +
                        std::to_string(m_painters.back().number) +
                        (office2007 ? " office2007" : ""));
        return &m_painters.back();
    }

    Painter* Mine(const void* painter) { return const_cast<Painter*>(Find(painter)); }

    void Delete(const void* painter)
    {
        Painter* made = Mine(painter);
        if (made == nullptr) {
            ++strangerDeletes;
            calls.push_back("delete stranger");
            return;
        }
        ++made->deletes;
        calls.push_back(std::string("delete ") + Name(made->kind) + " " +
                        std::to_string(made->number));
    }

    IUTKOwnedPainterMaker* m_previous;
    std::deque<Painter> m_painters;  // a deque: the addresses handed out stay put
};

}  // namespace orvane::test
