// Event delivery: no listeners, a listener unregistering a later one, a listener sending a
// nested event, and a listener that throws.
#include "toolkit/common/NotifyConnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes "name:code/wParam" to the shared log first and only then runs its action, so the log
// shows the order in which deliveries began, even when the action sends another event or throws.
class RecordingSink : public NotifySink {
public:
    RecordingSink(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)), m_log(log)
    {
    }
    void OnEvent(UINT code, WPARAM wParam, LPARAM, DWORD_PTR) override
    {
        m_log->push_back(m_name + ":" + std::to_string(code) + "/" + std::to_string(wParam));
        if (action) {
            action();
        }
    }
    std::function<void()> action;

private:
    std::string m_name;
    // Not owned; the sinks of a case share one log, so the order between them shows.
    std::vector<std::string>* m_log;
};

class NotifyConnectionTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Back at the creation reference: one taken during a delivery and not given back, say
        // after a throw, would show here.
        EXPECT_EQ(1, connection->m_dwRef);
        connection->InternalRelease();
    }
    NotifyConnection* connection = new NotifyConnection;
    std::vector<std::string> log;
};

TEST_F(NotifyConnectionTest, AnEventWithoutListenersCallsNothing)
{
    RecordingSink other("other", &log);
    connection->Advise(7, &other);
    // The connection has a listener, but for code 7 and not for this one; the result tells whether
    // the code was heard.
    EXPECT_FALSE(connection->SendEvent(10575, 1, 2, 3));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(connection->SendEvent(7, 1, 2, 3));
    EXPECT_EQ((std::vector<std::string>{"other:7/1"}), log);
}

TEST_F(NotifyConnectionTest, AListenerUnregisteringALaterOneKeepsItFromBeingCalled)
{
    RecordingSink first("first", &log);
    RecordingSink second("second", &log);
    RecordingSink third("third", &log);
    connection->Advise(5, &first);
    const DWORD secondId = connection->Advise(5, &second);
    connection->Advise(5, &third);
    // Runs while event 5 is being delivered, after the first listener was called and before the
    // second's turn.
    first.action = [&] { EXPECT_TRUE(connection->Unadvise(secondId)); };
    EXPECT_TRUE(connection->SendEvent(5, 0, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"first:5/0", "third:5/0"}), log);
    EXPECT_EQ(-1, connection->FindRegistration(secondId));
    EXPECT_EQ(2, connection->GetRegistrationCount());
    // An id is good for one removal; the second try reports false.
    EXPECT_FALSE(connection->Unadvise(secondId));
}

TEST_F(NotifyConnectionTest, ANestedEventIsDeliveredCompletelyFirst)
{
    RecordingSink outerA("A", &log);
    RecordingSink outerB("B", &log);
    RecordingSink innerC("C", &log);
    RecordingSink innerD("D", &log);
    connection->Advise(1, &outerA);
    connection->Advise(1, &outerB);
    connection->Advise(2, &innerC);
    connection->Advise(2, &innerD);
    bool nested = false;
    // The flag lets the nested event go out once only.
    outerA.action = [&] {
        if (!nested) {
            nested = true;
            EXPECT_TRUE(connection->SendEvent(2, 9, 0, 0));
        }
    };
    EXPECT_TRUE(connection->SendEvent(1, 4, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"A:1/4", "C:2/9", "D:2/9", "B:1/4"}), log);
    // A listener may also send the event it is hearing; it arrives once more, whole.
    log.clear();
    // Here the sender hears its own nested event, so without the flag it would send without end.
    nested = false;
    outerB.action = [&] {
        if (!nested) {
            nested = true;
            connection->SendEvent(1, 5, 0, 0);
        }
    };
    outerA.action = nullptr;
    EXPECT_TRUE(connection->SendEvent(1, 4, 0, 0));
    // B logs 1/4 and sends 1/5, which reaches A and B before the outer call returns.
    EXPECT_EQ((std::vector<std::string>{"A:1/4", "B:1/4", "A:1/5", "B:1/5"}), log);
}

TEST_F(NotifyConnectionTest, AThrowingListenerDoesNotStopTheNext)
{
    RecordingSink thrower("thrower", &log);
    RecordingSink framework("framework", &log);
    RecordingSink next("next", &log);
    // Two kinds of exception: a standard one thrown by value and the framework's, thrown as a
    // pointer, which a handler for std::exception would not catch.
    thrower.action = [] { throw std::runtime_error("listener failed"); };
    framework.action = [] { AfxThrowMemoryException(); };
    connection->Advise(3, &thrower);
    connection->Advise(3, &framework);
    connection->Advise(3, &next);
    // Still true: the event had listeners, whether or not they threw.
    EXPECT_TRUE(connection->SendEvent(3, 0, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"thrower:3/0", "framework:3/0", "next:3/0"}), log);
}

}  // namespace
