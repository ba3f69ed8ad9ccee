// The folder chooser of the XDG desktop portal: org.freedesktop.portal.FileChooser's
// OpenFile with "directory", answered by the Response signal of the request it makes.

#include <dbus/dbus.h>

#include <cstdlib>
#include <random>

#include "platform/folder_chooser.h"

namespace hotaru {

namespace {

constexpr const char *kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char *kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char *kChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr const char *kRequestInterface = "org.freedesktop.portal.Request";
constexpr int kCallTimeoutMs = 10000;
constexpr int kPollMs = 100;  // how soon a cancel is seen while the player chooses

// A private connection to the session bus, closed when it goes.
struct Bus {
  DBusConnection *connection = nullptr;
  Bus() {
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return;
    DBusError error;
    dbus_error_init(&error);
    connection = dbus_connection_open_private(address, &error);
    if (connection && !dbus_bus_register(connection, &error)) {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
      connection = nullptr;
    }
    dbus_error_free(&error);
  }
  ~Bus() {
    if (!connection) return;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
  Bus(const Bus &) = delete;
  Bus &operator=(const Bus &) = delete;
};

struct Message {
  DBusMessage *message;
  explicit Message(DBusMessage *m) : message(m) {}
  ~Message() {
    if (message) dbus_message_unref(message);
  }
  Message(const Message &) = delete;
  Message &operator=(const Message &) = delete;
};

// The reply to a call, or null when the call failed.
DBusMessage *Call(DBusConnection *bus, DBusMessage *call) {
  DBusError error;
  dbus_error_init(&error);
  DBusMessage *reply = dbus_connection_send_with_reply_and_block(bus, call, kCallTimeoutMs, &error);
  dbus_error_free(&error);
  return reply;
}

// The chooser's interface version; 0 when the portal or its property cannot be had.
uint32_t ChooserVersion(DBusConnection *bus) {
  Message get(dbus_message_new_method_call(kPortalName, kPortalPath,
                                           "org.freedesktop.DBus.Properties", "Get"));
  const char *interface = kChooserInterface, *property = "version";
  dbus_message_append_args(get.message, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                           DBUS_TYPE_INVALID);
  Message reply(Call(bus, get.message));
  if (!reply.message) return 0;
  DBusMessageIter args, variant;
  if (!dbus_message_iter_init(reply.message, &args) ||
      dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT)
    return 0;
  dbus_message_iter_recurse(&args, &variant);
  if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_UINT32) return 0;
  uint32_t version = 0;
  dbus_message_iter_get_basic(&variant, &version);
  return version;
}

void AppendOption(DBusMessageIter *dict, const char *key, int type, const char *signature,
                  const void *value) {
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  dbus_message_iter_append_basic(&variant, type, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

// The request's path as the portal makes it from our name and token, so that the answer
// is listened for before the question is asked.
std::string RequestPath(DBusConnection *bus, const std::string &token) {
  std::string sender = dbus_bus_get_unique_name(bus);
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char &c : sender)
    if (c == '.') c = '_';
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

std::string ResponseRule(const std::string &requestPath) {
  return "type='signal',interface='" + std::string(kRequestInterface) +
         "',member='Response',path='" + requestPath + "'";
}

// The first of the "uris" in a Response's results.
std::string FirstUri(DBusMessageIter *results) {
  DBusMessageIter entry;
  dbus_message_iter_recurse(results, &entry);
  for (; dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&entry)) {
    DBusMessageIter pair, variant, uris;
    dbus_message_iter_recurse(&entry, &pair);
    if (dbus_message_iter_get_arg_type(&pair) != DBUS_TYPE_STRING) continue;
    const char *key = nullptr;
    dbus_message_iter_get_basic(&pair, &key);
    if (std::string_view(key) != "uris" || !dbus_message_iter_next(&pair) ||
        dbus_message_iter_get_arg_type(&pair) != DBUS_TYPE_VARIANT)
      continue;
    dbus_message_iter_recurse(&pair, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) continue;
    dbus_message_iter_recurse(&variant, &uris);
    if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) continue;
    const char *uri = nullptr;
    dbus_message_iter_get_basic(&uris, &uri);
    return uri;
  }
  return {};
}

// The answer a Response signal carries: 0 chosen, 1 cancelled, 2 ended otherwise.
ChooserAnswer AnswerOf(DBusMessage *response) {
  DBusMessageIter args;
  uint32_t code = 2;
  if (!dbus_message_iter_init(response, &args) ||
      dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32)
    return {ChooserState::kCancelled, {}};
  dbus_message_iter_get_basic(&args, &code);
  if (code != 0 || !dbus_message_iter_next(&args) ||
      dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
    return {ChooserState::kCancelled, {}};
  const std::string folder = PathOfFileUri(FirstUri(&args));
  if (folder.empty()) return {ChooserState::kCancelled, {}};
  return {ChooserState::kChosen, folder};
}

}  // namespace

ChooserAnswer AskPortalForFolder(const std::string &title, const std::atomic<bool> &cancel) {
  Bus bus;
  if (!bus.connection) return {};
  // Folders are asked for from version 3 of the chooser on; before, it would choose files.
  if (ChooserVersion(bus.connection) < 3) return {};

  std::random_device random;
  const std::string token = "hotaru" + std::to_string(random());
  std::string requestPath = RequestPath(bus.connection, token);
  dbus_bus_add_match(bus.connection, ResponseRule(requestPath).c_str(), nullptr);

  Message open(
      dbus_message_new_method_call(kPortalName, kPortalPath, kChooserInterface, "OpenFile"));
  DBusMessageIter args, options;
  dbus_message_iter_init_append(open.message, &args);
  const char *parent = "", *titleText = title.c_str(), *tokenText = token.c_str();
  const dbus_bool_t yes = TRUE;
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &titleText);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
  AppendOption(&options, "handle_token", DBUS_TYPE_STRING, "s", &tokenText);
  AppendOption(&options, "directory", DBUS_TYPE_BOOLEAN, "b", &yes);
  dbus_message_iter_close_container(&args, &options);
  Message reply(Call(bus.connection, open.message));
  const char *handle = nullptr;
  if (!reply.message || !dbus_message_get_args(reply.message, nullptr, DBUS_TYPE_OBJECT_PATH,
                                               &handle, DBUS_TYPE_INVALID))
    return {};
  if (requestPath != handle) {
    // An older portal names its requests itself.
    dbus_bus_remove_match(bus.connection, ResponseRule(requestPath).c_str(), nullptr);
    requestPath = handle;
    dbus_bus_add_match(bus.connection, ResponseRule(requestPath).c_str(), nullptr);
  }

  while (!cancel) {
    if (!dbus_connection_read_write(bus.connection, kPollMs)) return {};  // the bus went away
    while (DBusMessage *raw = dbus_connection_pop_message(bus.connection)) {
      Message message(raw);
      const char *path = dbus_message_get_path(raw);
      if (dbus_message_is_signal(raw, kRequestInterface, "Response") && path && requestPath == path)
        return AnswerOf(raw);
    }
  }
  Message close(
      dbus_message_new_method_call(kPortalName, requestPath.c_str(), kRequestInterface, "Close"));
  dbus_connection_send(bus.connection, close.message, nullptr);
  dbus_connection_flush(bus.connection);
  return {ChooserState::kCancelled, {}};
}

}  // namespace hotaru
