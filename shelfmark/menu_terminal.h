#pragma once
// The real terminal as the menu uses it: taken over while the menu shows, given back whole (main
// screen, cooked mode) while a program runs, taken again at the menu's next screen.

#include <optional>

#include "common/host/tty_terminal.h"

namespace shelfmark::launcher {

class MenuTerminal : public Terminal {
 public:
  void show(const Screen& screen) override { taken().show(screen); }
  std::optional<Key> nextKey(bool wait) override { return taken().nextKey(wait); }
  void bell() override { taken().bell(); }
  void pause(std::chrono::milliseconds duration) override { taken().pause(duration); }

  // The terminal as it was before the launcher; the next screen takes it again and draws whole.
  void giveBack() {
    if (!tty_) return;
    tty_->restore();
    tty_.reset();
  }

 private:
  TtyTerminal& taken() {
    if (!tty_) tty_.emplace();
    return *tty_;
  }

  std::optional<TtyTerminal> tty_;
};

}  // namespace shelfmark::launcher
