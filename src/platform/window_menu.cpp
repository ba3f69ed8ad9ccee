/*
 * Keeps the menu as one flat list in the order of adding, with parents given by name, beside a
 * list of choices not yet asked for; changes to the items raise the version, choices do not.
 */
#include "platform/window_menu.h"

#include <algorithm>

namespace hotaru {

const MenuItem *WindowMenu::Find(std::string_view name) const {
  for (const MenuItem &item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

void WindowMenu::Clear() {
  items_.clear();
  chosen_.clear();
  ++version_;
}

bool WindowMenu::Add(std::string_view parent, std::string_view name) {
  // Names are unique across the whole menu because lookups ignore the parent, and a parent must be
  // added before its items.
  if (name.empty() || Has(name) || (!parent.empty() && !Has(parent))) return false;
  items_.push_back({std::string(name), std::string(parent), true});
  ++version_;
  return true;
}

bool WindowMenu::Remove(std::string_view name) {
  if (!Has(name)) return false;
  // Copied because name may point into an item that the erase destroys or moves.
  std::string removed(name);
  std::erase_if(items_,
                [&](const MenuItem &i) { return i.name == removed || i.parent == removed; });
  std::erase(chosen_, removed);
  ++version_;
  return true;
}

bool WindowMenu::SetEnabled(std::string_view name, bool enabled) {
  for (MenuItem &item : items_) {
    if (item.name != name) continue;
    if (item.enabled != enabled) {
      item.enabled = enabled;
      ++version_;
    }
    return true;
  }
  return false;
}

void WindowMenu::Choose(std::string_view name) {
  const MenuItem *item = Find(name);
  if (item && item->enabled) chosen_.push_back(item->name);
}

bool WindowMenu::TakeChosen(std::string_view name) {
  auto it = std::find(chosen_.begin(), chosen_.end(), name);
  if (it == chosen_.end()) return false;
  // One entry goes per call, so an item chosen twice answers true twice.
  chosen_.erase(it);
  return true;
}

}  // namespace hotaru
