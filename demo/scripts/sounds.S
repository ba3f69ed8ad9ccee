// What the demo sounds like: rain that turns to wind, Hotaru's voice (another take when the
// player has renamed the characters), Kei's voice switched off as on the configuration
// screen, a bell, chimes that ring over each other, and the music fading out.
@TITLE 雨と風
@LPSEXF RAIN,1000
@CV HOT_001
【蛍】
雨の音、聞こえますか？
@SE BELL
@CV HOT_002
【蛍】
$0さん、こっちです。\
鐘が鳴りましたよ。
// Kei's voice is switched off, as the player can on the configuration screen.
!G71=1
@CV KEI_001
【ケイ】
……うん、聞こえた。
@LPSEXF WIND,3000
@MULTI CHIME
@SLEEP 400
@MULTI CHIME
@SLEEP 400
@MULTI CHIME
@CV HOT_003
【蛍】
風が出てきましたね。
@UNTIL CV
@MUSIC -30
@LPSEFO 3000,0
【蛍】
雨がやみましたね。町へ行ってみましょう。
@JMP town
