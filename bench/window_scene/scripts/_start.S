// One still scene: the room, Kei, and a line of text that appears at once, then a wait
// for the click that never comes.
!S1=1
@BG BG_ROOM,0
@CHAR 0,KEI,800,0
@WIN_OPEN 0
[ATONCE]川べりの提灯が、夜風にゆれている。
@END
