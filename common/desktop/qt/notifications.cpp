// The desktop's notifications on Linux: through its notification service
// (org.freedesktop.Notifications on the session bus), whose notifications can carry answers, or
// else a panel icon's bubble.
#include <QApplication>
#include <QObject>
#include <map>

#include "common/desktop/panel.h"
#include "encoding.h"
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

// The service's ids of the notifications with answers shown through it, and the layer's
// numbers for them.
std::map<unsigned, unsigned>& by_service_id() {
    static std::map<unsigned, unsigned> numbers;
    return numbers;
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
        const auto found = by_service_id().find(service_id);
        if (found == by_service_id().end()) return;
        bool is_number = false;
        const int command = action.toInt(&is_number);
        if (is_number) answer_notification(found->second, command);
    }
    void notification_closed(uint service_id, uint) { by_service_id().erase(service_id); }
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

// Asks the desktop's notification service, without waiting for its answer; when nobody
// answers, the panel icon tries instead.
bool send_to_notification_service(const QString& title, const QString& text,
                                  const std::vector<PanelMenuItem>& answers, unsigned number) {
    if (!session_bus_present()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QStringList actions;
    for (const PanelMenuItem& answer : answers) {
        actions << QString::number(answer.command_id) << to_qt(answer.label);
    }
    if (!actions.isEmpty()) listen_for_answers(bus);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << quint32(0) << QString() << title << text
         << actions << QVariantMap() << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [title, text, number](QDBusPendingCallWatcher* answered) {
                         const QDBusPendingReply<uint> reply = *answered;
                         if (reply.isError()) {
                             show_in_panel(title, text);
                         } else if (number != 0) {
                             by_service_id()[reply.value()] = number;
                         }
                         answered->deleteLater();
                     });
    return true;
}
#else
bool send_to_notification_service(const QString&, const QString&, const std::vector<PanelMenuItem>&,
                                  unsigned) {
    return false;
}
#endif

}  // namespace

void show_notification(const std::string& title, const std::string& text,
                       const std::vector<PanelMenuItem>& answers, unsigned number) {
    const QString qt_title = to_qt(title);
    const QString qt_text = to_qt(text);
    if (send_to_notification_service(qt_title, qt_text, answers, number)) return;
    show_in_panel(qt_title, qt_text);
}

}  // namespace common

#if defined(KEZ_HAS_DBUS)
#include "notifications.moc"
#endif
