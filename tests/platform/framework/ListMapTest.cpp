// The framework's list (POSITION walks, insertion, removal, search) and hash map (lookup,
// replacement, removal, iteration, table sizes, string keys, removal while iterating).
#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Checks that CList keeps its order and its positions through edits, and that CMap finds,
// replaces, removes and walks its entries. Forward and Backward copy a list into a vector from
// either end, so that whole sequences can be compared in both directions. A POSITION becomes null
// at the end of a walk, and the stepping calls move it on before the caller handles the element,
// which is what allows removal during a walk. InitHashTable has to come before the first
// insertion, because a map that holds entries refuses it.
std::vector<int> Forward(const CList<int, int>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        out.push_back(list.GetNext(pos));
    }
    return out;
}

std::vector<int> Backward(const CList<int, int>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos;) {
        out.push_back(list.GetPrev(pos));
    }
    return out;
}

TEST(List, AddInsertRemoveAndWalk)
{
    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    // This position is kept through the whole test: it must stay valid while neighbours are
    // inserted and removed.
    POSITION three = list.AddTail(3);
    list.InsertBefore(three, 25);
    list.InsertAfter(three, 4);
    EXPECT_EQ((std::vector<int>{1, 2, 25, 3, 4}), Forward(list));
    EXPECT_EQ((std::vector<int>{4, 3, 25, 2, 1}), Backward(list));
    EXPECT_EQ(5, list.GetCount());
    EXPECT_EQ(1, list.GetHead());
    EXPECT_EQ(4, list.GetTail());

    POSITION found = list.Find(25);
    ASSERT_NE(nullptr, found);
    list.RemoveAt(found);
    EXPECT_EQ(nullptr, list.Find(25));
    // Without 25 the list is 1, 2, 3, 4, so index 2 is the node that holds 3. Indexes 4 and -1 lie
    // outside and give null.
    EXPECT_EQ(three, list.FindIndex(2));
    EXPECT_EQ(nullptr, list.FindIndex(4));
    EXPECT_EQ(nullptr, list.FindIndex(-1));
    // Replaces the value inside the same node, so the later search for 30 must return the position
    // that once held 3.
    list.SetAt(three, 30);
    EXPECT_EQ(1, list.RemoveHead());
    EXPECT_EQ(4, list.RemoveTail());
    EXPECT_EQ((std::vector<int>{2, 30}), Forward(list));
    EXPECT_EQ(three, list.Find(30, list.GetHeadPosition()));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
}

TEST(List, RemovingWhileWalkingAndBlockReuse)
{
    // A block size of 3 makes the 20 elements span several blocks.
    CList<int, int> list(3);
    for (int i = 0; i < 20; ++i) {
        list.AddTail(i);
    }
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on before it returns the value, so the node to remove has to be
        // remembered first. By the time it goes, pos no longer refers to it.
        POSITION current = pos;
        if (list.GetNext(pos) % 2) {
            list.RemoveAt(current);
        }
    }
    EXPECT_EQ((std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}), Forward(list));
    // Each pass adds a node and gives it back, so the count must stay at the ten even numbers.
    for (int i = 0; i < 1000; ++i) {
        list.AddHead(i);
        list.RemoveHead();
    }
    EXPECT_EQ(10, list.GetCount());
    try {
        list.GetAt(nullptr);
        FAIL() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(List, PointerListAndStringList)
{
    int a = 0;
    CPtrList pointers;
    pointers.AddTail(&a);
    EXPECT_EQ(&a, pointers.GetHead());
    EXPECT_NE(nullptr, pointers.Find(&a));
    CList<CString, const CString&> strings;
    strings.AddTail(CString(L"one"));
    strings.AddTail(CString(L"two"));
    // The argument is a separate CString, so the match rests on the text and not on the object's
    // address.
    EXPECT_NE(nullptr, strings.Find(CString(L"two")));
    EXPECT_STREQ(L"one", strings.RemoveHead().GetString());
}

TEST(Map, LookupSetAtRemoveKey)
{
    CMap<UINT, UINT, int, int> map;
    EXPECT_EQ(17u, map.GetHashTableSize());
    map.InitHashTable(127);
    EXPECT_EQ(127u, map.GetHashTableSize());
    for (UINT i = 0; i < 300; ++i) {
        // 300 keys in 127 buckets must share buckets, so the lookups also have to tell apart keys
        // within one bucket.
        map.SetAt(i * 7, static_cast<int>(i));
    }
    EXPECT_EQ(300, map.GetCount());
    int value = -1;
    EXPECT_TRUE(map.Lookup(7 * 42, value));
    EXPECT_EQ(42, value);
    EXPECT_FALSE(map.Lookup(5, value));
    // Setting an existing key replaces its value, so the count stays at 300.
    map.SetAt(7 * 42, -42);
    EXPECT_TRUE(map.Lookup(7 * 42, value));
    EXPECT_EQ(-42, value);
    EXPECT_EQ(300, map.GetCount());
    EXPECT_TRUE(map.RemoveKey(7 * 42));
    EXPECT_FALSE(map.RemoveKey(7 * 42));
    EXPECT_FALSE(map.Lookup(7 * 42, value));
    EXPECT_EQ(299, map.GetCount());
    map[5] = 55;
    EXPECT_EQ(55, map[5]);
    // The index operator inserts a missing key, so even this read adds an entry.
    EXPECT_EQ(0, map[6]);  // a new entry starts value-initialised
    ASSERT_NE(nullptr, map.PLookup(5));
    EXPECT_EQ(55, map.PLookup(5)->value);
}

TEST(Map, IterationVisitsEveryEntryOnceAndAllowsRemoval)
{
    CMap<UINT, UINT, UINT, UINT> map;
    map.InitHashTable(10);
    std::set<UINT> keys;
    for (UINT i = 1; i <= 50; ++i) {
        map.SetAt(i, i * 2);
        keys.insert(i);
    }
    std::set<UINT> seen;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        UINT key = 0;
        UINT value = 0;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key * 2, value);
        // insert reports false for a key already in the set, which exposes an entry visited twice.
        EXPECT_TRUE(seen.insert(key).second) << key;
        // Removing the entry just returned is allowed because pos has already moved past it. The
        // multiples of 3 up to 50 are 16 keys, which leaves 34.
        if (key % 3 == 0) {
            map.RemoveKey(key);
        }
    }
    EXPECT_EQ(keys, seen);
    EXPECT_EQ(34, map.GetCount());
    int pairs = 0;
    // This walk steps from the pair itself, so a pair must not be removed before the next one is
    // fetched.
    for (auto* pair = map.PGetFirstAssoc(); pair; pair = map.PGetNextAssoc(pair)) {
        EXPECT_NE(0u, pair->key % 3);
        ++pairs;
    }
    EXPECT_EQ(34, pairs);
    map.RemoveAll();
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(Map, StringKeysAndPointerMaps)
{
    // Keys are passed as plain pointers but stored as CString. The map therefore keeps its own
    // text, as the temporary for beta is gone after its statement, and it compares characters and
    // not addresses.
    CMap<CString, LPCTSTR, int, int> map;
    map.InitHashTable(199);
    map.SetAt(L"alpha", 1);
    map.SetAt(CString(L"beta"), 2);
    int value = 0;
    EXPECT_TRUE(map.Lookup(L"alpha", value));
    EXPECT_EQ(1, value);
    EXPECT_FALSE(map.Lookup(L"ALPHA", value));
    EXPECT_TRUE(map.RemoveKey(L"beta"));
    EXPECT_EQ(1, map.GetCount());

    CMapPtrToPtr pointers;
    pointers.InitHashTable(17);
    int a = 0;
    int b = 0;
    pointers.SetAt(&a, &b);
    void* out = nullptr;
    EXPECT_TRUE(pointers.Lookup(&a, out));
    EXPECT_EQ(&b, out);
    // The address of b is stored as a value, and values are not searched.
    EXPECT_FALSE(pointers.Lookup(&b, out));
}

TEST(Map, TableCanOnlyChangeWhileEmpty)
{
    CMap<UINT, UINT, int, int> map;
    map.SetAt(1, 1);
    try {
        map.InitHashTable(31);
        FAIL() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
    // The refused call leaves the default size in place. Once the only entry is removed, the same
    // call succeeds.
    EXPECT_EQ(17u, map.GetHashTableSize());
    map.RemoveKey(1);
    map.InitHashTable(31);
    EXPECT_EQ(31u, map.GetHashTableSize());
}

}  // namespace
