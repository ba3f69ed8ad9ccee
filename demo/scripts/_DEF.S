// hotaru demo: definitions shared by every script (the first line never defines anything)
#LOOP_COUNT	10
#SCORE	V20
