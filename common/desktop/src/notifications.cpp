// The desktop's notifications: through its notification service (org.freedesktop.Notifications
// on the session bus), whose notifications can carry answers, or else a panel icon's bubble.
#include <QApplication>
#include <QObject>
#include <algorithm>
#include <map>
#include <set>

#include "common/desktop/panel.h"
#include "common/desktop/panel_hooks.h"
#include "encoding.h"
#include "native_window.h"
#include "panel_icon.h"

#if defined(KEZ_HAS_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>
#endif

namespace common {

namespace {

constexpr std::size_t NOTIFICATIONS_KEPT = 200;

// A notification with answers, by the number the layer gave it.
struct Answerable {
    Window* window = nullptr;
    long tag = 0;
    std::vector<PanelMenuItem> answers;
};

struct Shown {
    unsigned last_number = 0;
    std::map<unsigned, Answerable> answerable;
    std::map<unsigned, unsigned> by_service_id;  // the service's id -> the layer's number
    std::map<unsigned, unsigned> service_id_of;  // the layer's number -> the service's id
    // Sent, and the service has not yet said which id it gave them; of those, the ones
    // withdrawn meanwhile, closed as soon as it says.
    std::set<unsigned> awaiting_id;
    std::set<unsigned> withdrawn_early;
};

Shown& shown() {
    static Shown notifications;
    return notifications;
}

unsigned next_number() {
    return ++shown().last_number;
}

void remember_answers(unsigned number, Window& window, const std::vector<PanelMenuItem>& answers,
                      long tag) {
    Shown& all = shown();
    all.answerable[number] = Answerable{&window, tag, answers};
    while (all.answerable.size() > NOTIFICATIONS_KEPT) all.answerable.erase(all.answerable.begin());
}

void forget_service_id(unsigned service_id) {
    Shown& all = shown();
    const auto found = all.by_service_id.find(service_id);
    if (found == all.by_service_id.end()) return;
    all.service_id_of.erase(found->second);
    all.by_service_id.erase(found);
}

#if defined(KEZ_HAS_DBUS)
// A session bus to talk to, without making one start: a desktop session always has one.
bool session_bus_present() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Hears which answer the user chose in a notification of the service.
class AnswerListener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void action_invoked(uint service_id, const QString& action) {
        const auto found = shown().by_service_id.find(service_id);
        if (found == shown().by_service_id.end()) return;
        bool is_number = false;
        const int command = action.toInt(&is_number);
        if (is_number) answer_notification(found->second, command);
    }
    void notification_closed(uint service_id, uint) { forget_service_id(service_id); }
};

void listen_for_answers(QDBusConnection& bus) {
    static AnswerListener* listener = nullptr;
    if (listener != nullptr) return;
    listener = new AnswerListener(QCoreApplication::instance());
    const QString path = QStringLiteral("/org/freedesktop/Notifications");
    const QString interface = QStringLiteral("org.freedesktop.Notifications");
    // From whichever program serves the notifications.
    bus.connect(QString(), path, interface, QStringLiteral("ActionInvoked"), listener,
                SLOT(action_invoked(uint, QString)));
    bus.connect(QString(), path, interface, QStringLiteral("NotificationClosed"), listener,
                SLOT(notification_closed(uint, uint)));
}

QDBusMessage service_call(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

// Waited for, briefly: a program that withdraws its notifications as it ends must have said so
// before it is gone.
void close_at_service(unsigned service_id) {
    QDBusMessage call = service_call(QStringLiteral("CloseNotification"));
    call << quint32(service_id);
    constexpr int WAITED_MS = 500;
    QDBusConnection::sessionBus().call(call, QDBus::Block, WAITED_MS);
}

// The service's id for the notification of this number, from its answer to Notify.
void note_service_id(unsigned number, unsigned service_id) {
    Shown& all = shown();
    all.awaiting_id.erase(number);
    if (all.withdrawn_early.erase(number) != 0) {
        close_at_service(service_id);
        return;
    }
    all.by_service_id[service_id] = number;
    all.service_id_of[number] = service_id;
}

// Asks the desktop's notification service, without waiting for its answer; when nobody
// answers, the panel icon tries instead. A notification that stays until answered is urgent and
// never expires: the service keeps it on the screen, or in its list, for someone back later.
bool send_to_notification_service(const QString& title, const QString& text,
                                  const std::vector<PanelMenuItem>& answers, unsigned number,
                                  NotificationStays stays) {
    if (!session_bus_present()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QStringList actions;
    for (const PanelMenuItem& answer : answers) {
        actions << QString::number(answer.command_id) << to_qt(answer.label);
    }
    if (!actions.isEmpty()) listen_for_answers(bus);
    const bool lasting = stays == NotificationStays::UntilAnswered;
    QVariantMap hints;
    if (lasting) hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    QDBusMessage call = service_call(QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << quint32(0) << QString() << title << text
         << actions << hints << qint32(lasting ? 0 : -1);
    if (number != 0) shown().awaiting_id.insert(number);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [title, text, number](QDBusPendingCallWatcher* answered) {
                         const QDBusPendingReply<uint> reply = *answered;
                         if (reply.isError()) {
                             shown().awaiting_id.erase(number);
                             shown().withdrawn_early.erase(number);
                             show_in_panel(title, text);
                         } else if (number != 0) {
                             note_service_id(number, reply.value());
                         }
                         answered->deleteLater();
                     });
    return true;
}

void withdraw_at_service(unsigned number) {
    Shown& all = shown();
    const auto found = all.service_id_of.find(number);
    if (found == all.service_id_of.end()) {
        // Gone already, or the service has not answered yet.
        if (all.awaiting_id.count(number) != 0) all.withdrawn_early.insert(number);
        return;
    }
    const unsigned service_id = found->second;
    forget_service_id(service_id);
    if (session_bus_present()) close_at_service(service_id);
}
#else
bool send_to_notification_service(const QString&, const QString&, const std::vector<PanelMenuItem>&,
                                  unsigned, NotificationStays) {
    return false;
}
void withdraw_at_service(unsigned) {}
#endif

void notify(const NotificationShown& notification) {
    if (panel_hooks().notification) {
        panel_hooks().notification(notification);
        return;
    }
    ensure_layer();
    const QString qt_title = to_qt(notification.title);
    const QString qt_text = to_qt(notification.text);
    if (send_to_notification_service(qt_title, qt_text, notification.answers, notification.number,
                                     notification.stays)) {
        return;
    }
    show_in_panel(qt_title, qt_text);
}

}  // namespace

void notify_desktop(const std::string& title, const std::string& text) {
    notify(NotificationShown{title, text, {}, 0});
}

unsigned notify_desktop(Window& window, const std::string& title, const std::string& text,
                        const std::vector<PanelMenuItem>& answers, long tag,
                        NotificationStays stays) {
    if (native_of(window) == nullptr) return 0;
    const unsigned number = next_number();
    if (!answers.empty()) remember_answers(number, window, answers, tag);
    notify(NotificationShown{title, text, answers, number, stays});
    return number;
}

void withdraw_notification(unsigned notification) {
    if (notification == 0) return;
    shown().answerable.erase(notification);
    if (panel_hooks().withdrawn) {
        panel_hooks().withdrawn(notification);
        return;
    }
    withdraw_at_service(notification);
}

void answer_notification(unsigned notification, int command_id) {
    const auto found = shown().answerable.find(notification);
    if (found == shown().answerable.end()) return;
    const Answerable& record = found->second;
    // The window as it is now: a program that reloads opens it again, and a notification shown
    // before is answered all the same.
    if (native_of(*record.window) == nullptr) return;
    const auto answer = std::find_if(
        record.answers.begin(), record.answers.end(),
        [command_id](const PanelMenuItem& offered) { return offered.command_id == command_id; });
    if (answer == record.answers.end()) return;
    if (!answer->taken_while_asking && held_back_by_modal(record.window->native->widget)) return;
    deliver_event(*record.window, EV_CONTROL, command_id, NOTIFY_CLICKED, record.tag);
}

}  // namespace common

#if defined(KEZ_HAS_DBUS)
#include "notifications.moc"
#endif
