// The counted-object holder: which ways of taking an object add a reference, that every
// holder gives back exactly the one it has, and that reassigning the object held keeps it.
#include "platform/framework/window/CCmdTarget.h"
#include "toolkit/common/CUTKRef.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Counts its own deletion; the count of a new object is 1.
class Counted : public CCmdTarget {
public:
    explicit Counted(int* deleted) : m_deleted(deleted) {}
    ~Counted() override { ++*m_deleted; }

private:
    int* m_deleted;
};

class Derived : public Counted {
public:
    using Counted::Counted;
};

class RefTest : public testing::Test {
protected:
    // The count a holder left on an object the test keeps a reference of its own to.
    static LONG Count(const CCmdTarget* object) { return object->m_dwRef; }

    int deleted = 0;
};

TEST_F(RefTest, AdoptTakesTheReferenceAndHoldAddsOne)
{
    auto* object = new Counted(&deleted);
    {
        CUTKRef<Counted> held(object);
        EXPECT_EQ(2, Count(object));
        CUTKRef<Counted> adopted(object, kAdoptRef);
        EXPECT_EQ(2, Count(object));
        EXPECT_EQ(object, adopted.Get());
        EXPECT_TRUE(held == adopted);
    }
    EXPECT_EQ(1, deleted);
}

TEST_F(RefTest, CopiesAddMovesCarry)
{
    auto* object = new Derived(&deleted);
    object->InternalAddRef();  // the test's own, to read the count
    {
        CUTKRef<Derived> first = UTKAdoptRef(object);  // the creation reference
        ASSERT_EQ(2, Count(object));
        const CUTKRef<Derived> copy = first;
        EXPECT_EQ(3, Count(object));
        CUTKRef<Counted> base = copy;  // derived to base adds one of its own
        EXPECT_EQ(4, Count(object));
        CUTKRef<Counted> moved = std::move(first);
        EXPECT_EQ(4, Count(object));
        EXPECT_EQ(nullptr, first.Get());
        EXPECT_TRUE(moved == base);
        CUTKRef<Counted> movedBase(CUTKRef<Derived>{object});  // the temporary's one, moved
        EXPECT_EQ(5, Count(object));
        std::vector<CUTKRef<Counted>> many(3, moved);
        EXPECT_EQ(8, Count(object));
    }
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(1, Count(object));
    object->InternalRelease();
    EXPECT_EQ(1, deleted);
}

// Each way of letting go of an object, as the holder's last reference.
TEST_F(RefTest, EveryWayOutReleasesOnce)
{
    struct Case {
        const char* name;
        void (*letGo)(CUTKRef<Counted>& ref, Counted* other);
    };
    static const Case kCases[] = {
        {"Reset", [](CUTKRef<Counted>& ref, Counted*) { ref.Reset(); }},
        {"null", [](CUTKRef<Counted>& ref, Counted*) { ref = nullptr; }},
        {"assign other", [](CUTKRef<Counted>& ref, Counted* other) { ref = other; }},
        {"Attach other",
         [](CUTKRef<Counted>& ref, Counted* other) {
             other->InternalAddRef();
             ref.Attach(other);
         }},
        {"move other in",
         [](CUTKRef<Counted>& ref, Counted* other) { ref = CUTKRef<Counted>(other); }},
        {"Detach and release",
         [](CUTKRef<Counted>& ref, Counted*) { ref.Detach()->InternalRelease(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int otherDeleted = 0;
        auto* other = new Counted(&otherDeleted);
        deleted = 0;
        CUTKRef<Counted> ref = UTKAdoptRef(new Counted(&deleted));
        c.letGo(ref, other);
        EXPECT_EQ(1, deleted);
        EXPECT_EQ(0, otherDeleted);
        ref.Reset();
        other->InternalRelease();
        EXPECT_EQ(1, otherDeleted);
        EXPECT_EQ(1, deleted);
    }
}

// The holder's own object given to it again: a new reference must come before the old one goes.
TEST_F(RefTest, ReassigningTheObjectHeldKeepsIt)
{
    CUTKRef<Counted> ref = UTKAdoptRef(new Counted(&deleted));
    Counted* raw = ref;
    ref = raw;
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(1, Count(raw));
    CUTKRef<Counted>& alias = ref;
    ref = alias;
    ref = std::move(alias);
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(1, Count(raw));
    CUTKRef<Counted> held = UTKHoldRef(raw);
    EXPECT_EQ(2, Count(raw));
    ref = nullptr;
    held = nullptr;
    EXPECT_EQ(1, deleted);
}

}  // namespace
