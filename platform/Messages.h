// Window handles and the message queue: post, send and perform between the program's windows.
#pragma once

#include <QObject>

#include <cstdint>

namespace platform {

// A window handle: a small number that stays unique for the whole run, 0 is the null handle.
using Handle = std::uint32_t;
using WParam = std::intptr_t;
using LParam = std::intptr_t;

constexpr Handle NullHandle = 0;

// The platform's first user message number; the program's own messages follow it.
constexpr std::uint32_t WM_USER = 1024;

struct Message {
    std::uint32_t msg = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    std::intptr_t result = 0;
};

// A window that takes messages. It gets a handle when it is constructed and loses it when
// it is destroyed, so a message for a window that is gone finds nobody and is dropped.
class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget &) = delete;
    MessageTarget &operator=(const MessageTarget &) = delete;

    Handle handle() const { return m_handle; }

    // Handles one message. Unknown messages are ignored.
    virtual void windowMessage(Message &message) = 0;

protected:
    // Gives the handle up before destruction, for a window that is closing: messages still
    // queued for it are dropped from here on.
    void releaseHandle();

private:
    Handle m_handle;
};

// The live window behind a handle, or nullptr for the null handle and for a window that is gone.
MessageTarget *targetOf(Handle handle);

// The live window of the given type behind a handle, or nullptr.
template <typename Window>
Window *windowOf(Handle handle)
{
    return dynamic_cast<Window *>(targetOf(handle));
}

// Queues the message; it runs after the current handler returns, in posting order.
// Returns false (and queues nothing) when the handle names no live window.
bool post(Handle target, std::uint32_t msg, WParam wParam = 0, LParam lParam = 0);

// Runs the message at once and returns its result; 0 when the handle names no live window.
std::intptr_t send(Handle target, std::uint32_t msg, WParam wParam = 0, LParam lParam = 0);

// Hands the message straight to the window's own handler, as sending does.
std::intptr_t perform(MessageTarget &target, std::uint32_t msg, WParam wParam = 0, LParam lParam = 0);

// Runs every message posted so far (and those they post in turn) before returning.
void processPostedMessages();

} // namespace platform
