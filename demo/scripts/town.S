// The town at night: a choice with an option only some players see and a way back out
// (CANCEL, the right button), then the town's map. The automatic-save page (5) takes a save
// as each menu opens; the quick buttons and the S and L keys save to and load from page 6.
@TITLE 夜の町
@BG BG_RIVER,0
@UPDATE 4
【蛍】
どこへ行こうか。
@SELECT
{
<川べりを歩く
!V30=1
<(F1=1)神社へお参りに
!V30=2
<(F2=1)秘密の抜け道
!V30=3
<CANCEL
!V30=9
}
町の地図を見てみよう。灯りのともる所へ行けるよ。
@CLICKMAP TOWN
{
<家
!V31=1
<神社
!V31=2
<橋
!V31=3
}
【蛍】
今夜はここまで。また遊びに来てね。
@JMP ending
