#pragma once
// The window's menu bar as the engine builds it: items by name (Shift-JIS), top-level or
// under a parent, enabled or greyed. The backend draws it and reports a choice by name;
// the engine asks once per item whether it was chosen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

struct MenuItem {
  std::string name;
  std::string parent;  // empty for a top-level item
  bool enabled = true;
};

class WindowMenu {
 public:
  void Clear();
  bool Add(std::string_view parent, std::string_view name);
  bool Remove(std::string_view name);  // with the items under it
  bool SetEnabled(std::string_view name, bool enabled);
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  bool Empty() const { return items_.empty(); }

  // A choice from the window or a replayed input; unknown and greyed items are ignored.
  void Choose(std::string_view name);
  // True once after the item was chosen.
  bool TakeChosen(std::string_view name);

  const std::vector<MenuItem> &Items() const { return items_; }
  // Changes whenever the items change, so a backend redraws only then.
  uint32_t Version() const { return version_; }

 private:
  const MenuItem *Find(std::string_view name) const;

  std::vector<MenuItem> items_;
  std::vector<std::string> chosen_;
  uint32_t version_ = 0;
};

}  // namespace hotaru
