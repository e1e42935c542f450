#include "common/host/tty_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace shelfmark {
namespace {

// The terminal on a pseudo-terminal: the test plays the user at the other end.
class TtyTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(user, 0);
    ASSERT_EQ(grantpt(user), 0);
    ASSERT_EQ(unlockpt(user), 0);
    tty = open(ptsname(user), O_RDWR | O_NOCTTY);
    ASSERT_GE(tty, 0);
    struct winsize size = {25, 80, 0, 0};
    ioctl(user, TIOCSWINSZ, &size);
  }
  void TearDown() override {
    close(tty);
    close(user);
  }

  // The next `count` bytes the program sent to the screen (waiting for them to come through).
  std::string received(std::size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
      struct pollfd ready = {user, POLLIN, 0};
      if (poll(&ready, 1, 5000) <= 0) break;  // a deadline, so a fault fails instead of hanging
      char buffer[4096];
      const ssize_t n = read(user, buffer, std::min(sizeof buffer, count - bytes.size()));
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

  void typeBytes(const std::string& bytes) {
    ASSERT_EQ(write(user, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void resize(unsigned short rows, unsigned short columns) {
    struct winsize size = {rows, columns, 0, 0};
    ioctl(user, TIOCSWINSZ, &size);
  }

  // Until the program's side can read what the user typed (the pty hands bytes over late).
  void waitUntilTyped() {
    struct pollfd ready = {tty, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 5000), 1);
  }

  struct termios modes() const {
    struct termios m {};
    tcgetattr(tty, &m);
    return m;
  }

  int user = -1;  // the user's side: what the screen receives, what the keyboard sends
  int tty = -1;   // the program's side
};

const std::string enterSequence = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
const std::string leaveSequence = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

TEST_F(TtyTerminalTest, TakesRawModeAndGivesTheTerminalBack) {
  const struct termios before = modes();
  ASSERT_TRUE(before.c_lflag & ICANON);
  {
    TtyTerminal terminal(tty, tty);
    EXPECT_EQ(received(enterSequence.size()), enterSequence);
    const struct termios raw = modes();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_FALSE(raw.c_iflag & (ICRNL | IXON | ISTRIP));
    EXPECT_FALSE(raw.c_oflag & OPOST);
    EXPECT_EQ(raw.c_cc[VMIN], 0);
    terminal.restore();
    EXPECT_EQ(received(leaveSequence.size()), leaveSequence);
    EXPECT_EQ(modes().c_lflag, before.c_lflag);
    EXPECT_EQ(modes().c_iflag, before.c_iflag);
    EXPECT_EQ(modes().c_oflag, before.c_oflag);
  }
}

TEST_F(TtyTerminalTest, DrawsOnlyTheCellsThatChanged) {
  TtyTerminal terminal(tty, tty);
  received(enterSequence.size());
  Screen screen;
  screen.put('A');
  terminal.show(screen);
  const std::string first = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[1;1HA\x1b[1;2H\x1b[?25h";
  EXPECT_EQ(received(first.size()), first);

  terminal.show(screen);  // nothing changed: nothing sent
  screen.locate(2, 5);
  screen.put(0x82);  // e acute, drawn in UTF-8
  screen.put(0xC4);
  terminal.show(screen);
  const std::string second = "\x1b[?25l\x1b[2;5H\xC3\xA9\xE2\x94\x80\x1b[2;7H\x1b[?25h";
  EXPECT_EQ(received(second.size()), second);

  screen.locate(3, 1);  // only the cursor moved
  terminal.show(screen);
  EXPECT_EQ(received(6), "\x1b[3;1H");

  screen.locate(25 - 1, 80);
  screen.put('Z');  // a pending wrap: the cursor is shown on column 80
  terminal.show(screen);
  const std::string third = "\x1b[?25l\x1b[24;80HZ\x1b[24;80H\x1b[?25h";
  EXPECT_EQ(received(third.size()), third);
}

TEST_F(TtyTerminalTest, HandsOverTypedKeys) {
  TtyTerminal terminal(tty, tty);
  received(enterSequence.size());
  EXPECT_EQ(terminal.nextKey(false), std::nullopt);
  typeBytes("a\x1b[A\x03\r");
  EXPECT_EQ(terminal.nextKey(true), Key::character('a'));
  EXPECT_EQ(terminal.nextKey(true), Key::of(Key::Kind::Up));
  EXPECT_EQ(terminal.nextKey(true), Key::of(Key::Kind::Break));
  EXPECT_EQ(terminal.nextKey(true), Key::of(Key::Kind::Enter));
  EXPECT_EQ(terminal.nextKey(false), std::nullopt);

  typeBytes("\xE2\x82\xAC\xC3\xA9");  // the euro has no code page 437 form: the bell
  EXPECT_EQ(terminal.nextKey(true), Key::character(0x82));
  EXPECT_EQ(received(1), "\a");
}

// Keys waiting while the window is too small would answer a screen nobody has seen yet.
TEST_F(TtyTerminalTest, DropsTheKeysWaitingAtTheSmallWindowNotice) {
  TtyTerminal terminal(tty, tty);
  received(enterSequence.size());
  resize(20, 60);
  typeBytes("y\r");
  waitUntilTyped();
  Screen screen;
  screen.put('S');
  std::thread shown([&] { terminal.show(screen); });
  const std::string notice =
      "\x1b[0m\x1b[H\x1b[2JPlease make this window at least 80 x 25; it is 60 x 20.";
  EXPECT_EQ(received(notice.size()), notice);
  resize(25, 80);
  kill(getpid(), SIGWINCH);
  shown.join();
  const std::string drawn = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[1;1HS\x1b[1;2H\x1b[?25h";
  EXPECT_EQ(received(drawn.size()), drawn);
  EXPECT_EQ(terminal.nextKey(false), std::nullopt);
  typeBytes("n");  // keys typed at the screen are taken as ever
  waitUntilTyped();
  EXPECT_EQ(terminal.nextKey(false), Key::character('n'));
}

}  // namespace
}  // namespace shelfmark
