// The desktop's folder chooser: the portal's answer over a bus of the test's own (a fake
// portal answers there), the dialog programs as stand-in scripts on PATH, and what the
// engine is told when the player chooses, cancels, or the desktop has no chooser at all.

#include "platform/folder_chooser.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/process.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::BackgroundProcess;
using test::TempDir;

TEST(FileUri, IsDecodedIntoANativePath) {
  const struct {
    const char *uri, *path;
  } cases[] = {
      {"file:///home/kei/My%20Games/river", "/home/kei/My Games/river"},
      {"file:///home/kei/%E3%82%B2%E3%83%BC%E3%83%A0", "/home/kei/ゲーム"},
      {"file://localhost/srv/games", "/srv/games"},
      {"file://otherhost/srv/games", ""},
      {"https://example.org/games", ""},
      {"file:///a%00b", ""},
      {"file:///a%2", ""},
      {"file:///a%zz", ""},
      {"file://", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(PathOfFileUri(c.uri), c.path) << c.uri;
}

// Polls as the engine does each frame until the chooser answers.
ChooserState AwaitAnswer(FolderChooser &chooser) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  ChooserState state = chooser.Poll();
  while (state == ChooserState::kOpen && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    state = chooser.Poll();
  }
  return state;
}

// The environment of one test: PATH, and the session bus, set for the chooser's thread.
class ChooserEnvironment {
 public:
  ChooserEnvironment() {
    for (const char *name : {"PATH", "DBUS_SESSION_BUS_ADDRESS"})
      if (const char *value = getenv(name)) saved_.emplace_back(name, value);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  ~ChooserEnvironment() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const auto &[name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// A dialog program stand-in in a folder that is all of PATH.
void WriteProgram(const TempDir &bin, const char *name, const std::string &body) {
  bin.Write(name, "#!/bin/sh\n" + body);
  chmod((bin / name).c_str(), 0755);
}

TEST(FolderChooser, ADialogProgramAnswersWhenThereIsNoPortal) {
  ChooserEnvironment environment;
  TempDir bin;
  setenv("PATH", (bin.str() + ":/usr/bin:/bin").c_str(), 1);
  const struct {
    const char *what, *program, *body;
    ChooserState state;
    const char *folder;
  } cases[] = {
      {"zenity chosen", "zenity", "echo \"$@\" > \"$0.args\"; echo '/home/kei/My Games/river'\n",
       ChooserState::kChosen, "/home/kei/My Games/river"},
      {"zenity closed", "zenity", "exit 1\n", ChooserState::kCancelled, ""},
      {"kdialog chosen", "kdialog", "echo \"$@\" > \"$0.args\"; echo /srv/games/ゲーム\n",
       ChooserState::kChosen, "/srv/games/ゲーム"},
      {"not a folder", "kdialog", "echo 'river'\n", ChooserState::kCancelled, ""},
  };
  for (const auto &c : cases) {
    std::filesystem::remove(bin / "zenity");
    std::filesystem::remove(bin / "kdialog");
    WriteProgram(bin, c.program, c.body);
    FolderChooser chooser;
    chooser.Open("ゲームのフォルダー");
    EXPECT_EQ(AwaitAnswer(chooser), c.state) << c.what;
    if (c.state == ChooserState::kChosen) {
      EXPECT_EQ(chooser.Chosen(), c.folder) << c.what;
    }
    EXPECT_EQ(chooser.Poll(), ChooserState::kIdle) << c.what;
  }
  EXPECT_NE(bin.Read("zenity.args").find("--directory --title=ゲームのフォルダー"),
            std::string::npos);
  EXPECT_NE(bin.Read("kdialog.args").find("--getexistingdirectory"), std::string::npos);

  std::filesystem::remove(bin / "kdialog");
  setenv("PATH", bin.str().c_str(), 1);
  FolderChooser none;
  none.Open("x");
  EXPECT_EQ(AwaitAnswer(none), ChooserState::kUnavailable);
}

TEST(FolderChooser, AChooserStillOpenIsClosedWithTheScreen) {
  ChooserEnvironment environment;
  TempDir bin;
  setenv("PATH", (bin.str() + ":/usr/bin:/bin").c_str(), 1);
  WriteProgram(bin, "zenity", "echo $$ > \"$0.pid\"; exec sleep 1000\n");
  {
    FolderChooser chooser;
    chooser.Open("x");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(bin / "zenity.pid") &&
           std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(chooser.Poll(), ChooserState::kOpen);
  }
  const std::string pid = bin.Read("zenity.pid");
  EXPECT_NE(kill(std::stoi(pid), 0), 0) << "the dialog program was ended";
}

// A portal of the test's own on a bus of its own: it answers the version and OpenFile, then
// sends the Response that the player's choice would.
class FakePortal {
 public:
  FakePortal(uint32_t version, uint32_t response, std::string uri)
      : version_(version), response_(response), uri_(std::move(uri)) {
    const std::string socket = (dir_ / "bus").string();
    dir_.Write("bus.conf", "<busconfig><type>session</type><listen>unix:path=" + socket +
                               "</listen><policy context=\"default\"><allow send_destination=\"*\" "
                               "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                               "</policy></busconfig>");
    daemon_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--nofork", "--config-file=" + (dir_ / "bus.conf").string()});
    address_ = "unix:path=" + socket;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!connection_ && std::chrono::steady_clock::now() < giveUp) {
      connection_ = dbus_connection_open_private(address_.c_str(), nullptr);
      if (!connection_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!connection_) return;
    dbus_bus_register(connection_, nullptr);
    dbus_bus_request_name(connection_, "org.freedesktop.portal.Desktop", 0, nullptr);
    server_ = std::thread([this] { Serve(); });
  }
  ~FakePortal() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
    daemon_->Kill();
  }
  const std::string &address() const { return address_; }
  bool ready() const { return connection_ != nullptr; }
  bool asked() const { return asked_; }

 private:
  void Serve() {
    while (!stop_) {
      dbus_connection_read_write(connection_, 10);
      while (DBusMessage *m = dbus_connection_pop_message(connection_)) {
        if (dbus_message_is_method_call(m, "org.freedesktop.DBus.Properties", "Get")) {
          DBusMessage *reply = dbus_message_new_method_return(m);
          DBusMessageIter args, variant;
          dbus_message_iter_init_append(reply, &args);
          dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "u", &variant);
          dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &version_);
          dbus_message_iter_close_container(&args, &variant);
          dbus_connection_send(connection_, reply, nullptr);
          dbus_message_unref(reply);
        } else if (dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser",
                                               "OpenFile")) {
          Answer(m);
        }
        dbus_message_unref(m);
      }
    }
  }
  // Replies with the request's path made from the caller's name and token, then responds.
  void Answer(DBusMessage *call) {
    asked_ = true;
    std::string token, sender = dbus_message_get_sender(call) + 1;
    bool directory = false;
    DBusMessageIter args, options;
    dbus_message_iter_init(call, &args);
    dbus_message_iter_next(&args);
    dbus_message_iter_next(&args);
    dbus_message_iter_recurse(&args, &options);
    for (; dbus_message_iter_get_arg_type(&options) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&options)) {
      DBusMessageIter entry, value;
      const char *key = nullptr;
      dbus_message_iter_recurse(&options, &entry);
      dbus_message_iter_get_basic(&entry, &key);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &value);
      if (std::string(key) == "handle_token") {
        const char *text = nullptr;
        dbus_message_iter_get_basic(&value, &text);
        token = text;
      } else if (std::string(key) == "directory") {
        dbus_bool_t yes = FALSE;
        dbus_message_iter_get_basic(&value, &yes);
        directory = yes;
      }
    }
    for (char &c : sender)
      if (c == '.') c = '_';
    const std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    const char *pathText = path.c_str();
    DBusMessage *reply = dbus_message_new_method_return(call);
    dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &pathText, DBUS_TYPE_INVALID);
    dbus_connection_send(connection_, reply, nullptr);
    dbus_message_unref(reply);

    DBusMessage *signal =
        dbus_message_new_signal(path.c_str(), "org.freedesktop.portal.Request", "Response");
    DBusMessageIter out, results, entry, variant, uris;
    dbus_message_iter_init_append(signal, &out);
    dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &response_);
    dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "{sv}", &results);
    dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    const char *key = "uris", *uri = directory ? uri_.c_str() : "file:///not/asked/for/a/folder";
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
    dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &uri);
    dbus_message_iter_close_container(&variant, &uris);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&results, &entry);
    dbus_message_iter_close_container(&out, &results);
    dbus_connection_send(connection_, signal, nullptr);
    dbus_connection_flush(connection_);
    dbus_message_unref(signal);
  }

  TempDir dir_;
  std::unique_ptr<BackgroundProcess> daemon_;
  std::string address_;
  DBusConnection *connection_ = nullptr;
  std::thread server_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> asked_{false};
  uint32_t version_, response_;
  std::string uri_;
};

TEST(FolderChooser, ThePortalAnswersFirst) {
  ChooserEnvironment environment;
  TempDir bin;  // a dialog program too, which must not be asked while the portal answers
  WriteProgram(bin, "zenity", "echo /from/zenity\n");
  setenv("PATH", (bin.str() + ":/usr/bin:/bin").c_str(), 1);
  const struct {
    const char *what;
    uint32_t version, response;
    ChooserState state;
    const char *folder;
  } cases[] = {
      {"chosen", 4, 0, ChooserState::kChosen, "/home/kei/My Games/river"},
      {"cancelled", 4, 1, ChooserState::kCancelled, ""},
      {"a portal too old to choose folders", 2, 0, ChooserState::kChosen, "/from/zenity"},
  };
  for (const auto &c : cases) {
    FakePortal portal(c.version, c.response, "file:///home/kei/My%20Games/river");
    ASSERT_TRUE(portal.ready()) << c.what;
    setenv("DBUS_SESSION_BUS_ADDRESS", portal.address().c_str(), 1);
    FolderChooser chooser;
    chooser.Open("ゲームのフォルダー");
    EXPECT_EQ(AwaitAnswer(chooser), c.state) << c.what;
    EXPECT_EQ(chooser.Chosen(), c.folder) << c.what;
    EXPECT_EQ(portal.asked(), c.version >= 3) << c.what;
  }
}

}  // namespace
}  // namespace hotaru
