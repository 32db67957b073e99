// The handle registry and the single queue that carries posted messages.
#include "platform/Messages.h"

#include "platform/ExceptionHandler.h"

#include <QCoreApplication>
#include <QEvent>

#include <unordered_map>

namespace platform {
namespace {

std::unordered_map<Handle, MessageTarget *> &registry()
{
    static std::unordered_map<Handle, MessageTarget *> windows;
    return windows;
}

// Posted messages not yet delivered; lets processPostedMessages() run the queue dry.
int &pendingMessages()
{
    static int pending = 0;
    return pending;
}

Handle nextHandle()
{
    static Handle last = 0;
    return ++last;
}

class PostedMessageEvent : public QEvent {
public:
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    PostedMessageEvent(Handle target, const Message &message)
        : QEvent(eventType()), m_target(target), m_message(message)
    {
    }

    Handle target() const { return m_target; }
    Message message() const { return m_message; }

private:
    Handle m_target;
    Message m_message;
};

// All posted messages go through this one object, so they run in the order of posting
// whatever window they are addressed to. The handle is looked up only at delivery.
class MessageQueue : public QObject {
public:
    static MessageQueue &instance()
    {
        static MessageQueue *queue = new MessageQueue(QCoreApplication::instance());
        return *queue;
    }

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() != PostedMessageEvent::eventType())
            return;
        const auto *posted = static_cast<PostedMessageEvent *>(event);
        --pendingMessages();
        MessageTarget *target = targetOf(posted->target());
        if (!target)
            return;
        Message message = posted->message();
        guardHandler([&] { target->windowMessage(message); });
    }

private:
    using QObject::QObject;
};

} // namespace

MessageTarget::MessageTarget() : m_handle(nextHandle())
{
    registry().emplace(m_handle, this);
}

MessageTarget::~MessageTarget()
{
    releaseHandle();
}

void MessageTarget::releaseHandle()
{
    const auto found = registry().find(m_handle);
    if (found != registry().end() && found->second == this)
        registry().erase(found);
}

MessageTarget *targetOf(Handle handle)
{
    if (handle == NullHandle)
        return nullptr;
    const auto found = registry().find(handle);
    return found == registry().end() ? nullptr : found->second;
}

bool post(Handle target, std::uint32_t msg, WParam wParam, LParam lParam)
{
    if (!targetOf(target))
        return false;
    ++pendingMessages();
    QCoreApplication::postEvent(&MessageQueue::instance(),
                                new PostedMessageEvent(target, Message{msg, wParam, lParam, 0}));
    return true;
}

std::intptr_t send(Handle target, std::uint32_t msg, WParam wParam, LParam lParam)
{
    MessageTarget *window = targetOf(target);
    return window ? perform(*window, msg, wParam, lParam) : 0;
}

std::intptr_t perform(MessageTarget &target, std::uint32_t msg, WParam wParam, LParam lParam)
{
    Message message{msg, wParam, lParam, 0};
    target.windowMessage(message);
    return message.result;
}

void processPostedMessages()
{
    // A pass delivers only what was queued when it began, so repeat until nothing is left.
    while (pendingMessages() > 0)
        QCoreApplication::sendPostedEvents(&MessageQueue::instance());
}

} // namespace platform
