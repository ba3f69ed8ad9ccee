// The end of the night: the words met on the way go into the dictionary, the lantern into
// the gallery and the promise into the scenes; then the staff roll over dusk and night, and
// the game is cleared.
@BG BG_RIVER,4
@WIN_OPEN 200
@DICT 1
@DICT 2
@DICT 3
@GRA_ENTRY EV_LANTERN
!E10=1
【蛍】
今夜の言葉を、ことばの手帳に書いておきました。
@DICT 0
@SLEEP 10
@WIN_CLOSE 200
@ROLLMODE 1,640,600,40
@BG ROLL_DUSK,0
蛍 hotaru demo

脚本　ケイ
絵　　蛍
音楽　川の音
@BG ROLL_NIGHT,0

協力　町のみなさん

ありがとうございました
@ROLLMODE 0
@GAMECLR
@JMP title
