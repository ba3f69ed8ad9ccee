// The demo's own words for one of the engine's questions; the others stay as they are.
CONFIRM_EXIT:蛍の川辺を離れますか？
