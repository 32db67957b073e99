// The message layer: handles, posting order, sending, dropping messages for windows that are gone.
#include "platform/ExceptionHandler.h"
#include "platform/Messages.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using platform::Message;

// Records what reaches it; message 1 posts message 2 to itself, message 3 sends message 4.
class RecordingWindow : public platform::MessageTarget {
public:
    // The log is held by reference and can be shared, so the order across several windows shows in
    // one list. It has to outlive every window that writes to it.
    explicit RecordingWindow(std::vector<std::uint32_t> &log) : m_log(log) {}

    void windowMessage(Message &message) override
    {
        // Logged before anything else, so the log gives the order in which handlers were entered,
        // and a handler that throws still leaves its entry.
        m_log.push_back(message.msg);
        if (message.msg == 1)
            platform::post(handle(), 2);
        if (message.msg == 3)
            platform::send(handle(), 4);
        if (message.msg == 9)
            throw std::runtime_error("handler failed");
        message.result = static_cast<std::intptr_t>(message.wParam + message.lParam);
    }

private:
    std::vector<std::uint32_t> &m_log;
};

TEST(Messages, postedMessagesRunAfterTheCurrentHandlerInPostingOrder)
{
    std::vector<std::uint32_t> log;
    RecordingWindow first(log);
    RecordingWindow second(log);

    platform::post(first.handle(), 1);
    platform::post(second.handle(), 5);
    // Messages 1 and 5 are already waiting, yet 3 overtakes them, and the 4 it sends runs nested
    // inside it.
    platform::send(second.handle(), 3);
    EXPECT_EQ(log, (std::vector<std::uint32_t>{3, 4})) << "sent messages run before the call returns";

    // Handling 1 posts 2, which queues behind 5, giving 1, 5, 2. One call also handles what is
    // posted while it runs.
    platform::processPostedMessages();
    EXPECT_EQ(log, (std::vector<std::uint32_t>{3, 4, 1, 5, 2}));
}

TEST(Messages, sendAndPerformReturnTheResult)
{
    std::vector<std::uint32_t> log;
    RecordingWindow window(log);
    EXPECT_EQ(platform::send(window.handle(), 7, 2, 3), 5);
    // Perform takes the window itself rather than its handle; the handler adds the parameters, 4 +
    // 5 = 9.
    EXPECT_EQ(platform::perform(window, 7, 4, 5), 9);
}

TEST(Messages, messagesToTheNullHandleOrAWindowThatIsGoneAreDropped)
{
    std::vector<std::uint32_t> log;
    auto window = std::make_unique<RecordingWindow>(log);
    const platform::Handle handle = window->handle();
    ASSERT_NE(handle, platform::NullHandle);
    EXPECT_EQ(platform::targetOf(handle), window.get());

    // Accepted because the window still exists; the message is dropped only when its turn comes.
    EXPECT_TRUE(platform::post(handle, 6));
    window.reset();
    platform::processPostedMessages();

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(platform::targetOf(handle), nullptr);
    EXPECT_FALSE(platform::post(handle, 6));
    EXPECT_FALSE(platform::post(platform::NullHandle, 6));
    // A handler would have returned 1 + 1 = 2, so 0 shows that none ran.
    EXPECT_EQ(platform::send(handle, 6, 1, 1), 0);

    RecordingWindow later(log);
    EXPECT_NE(later.handle(), handle) << "handles are never reused";
}

TEST(Messages, anExceptionInAPostedHandlerIsShownAndTheQueueGoesOn)
{
    std::vector<std::uint32_t> log;
    RecordingWindow window(log);
    ErrorBoxRecorder errors;

    // Message 9 is logged and then throws; 5 waits behind it and must still be delivered.
    platform::post(window.handle(), 9);
    platform::post(window.handle(), 5);
    platform::processPostedMessages();

    EXPECT_EQ(errors.texts(), QStringList{"handler failed"});
    EXPECT_EQ(log, (std::vector<std::uint32_t>{9, 5}));
}

} // namespace
