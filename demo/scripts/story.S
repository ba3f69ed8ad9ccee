// 蛍 — a summer night by the river. The story shows, one scene after another, what the
// engine can do: backgrounds and their transitions, Hotaru composed from her parts,
// fireflies as picture objects, the message window with names, ruby, colours and waits.
@TITLE 川辺の夜
@MUSIC 1
@BG S000,0
@MASK RULE_SWIRL
@BG #RIVER_NIGHT,5
@WIN_OPEN 300
// The player's name, which Hotaru calls the player by ($0).
@SETNAME あなたの名前を教えてください。,0
夏の夜。川べりに、提灯の灯りがゆれている。
【蛍】
こんばんは、$0さん。来てくれたんですね。
@SPR #HOTARU_ASMILEC,5
@FACE #FACE_HOTARU,0
【蛍】
わたしの名前は[~ほたる]蛍。\
この川には、毎年[C FD8]蛍[C FFF]が帰ってくるんです。
@OBJ_SET 0,FIREFLY,200,380,0
@OBJ_SET 1,FIREFLY,900,300,0
@OBJ_SET 2,FIREFLY,640,420,0
@OBJ_MOV 0,900,320,260,0
@OBJ_MOV 1,900,1000,200,0
【蛍】
ほら、もう光りはじめた。[W 800]……きれいでしょう？
@SPR #HOTARU_ACALMO,1
【蛍】
[S 4]ゆっくり、ゆっくり。[S 0]光は[ATONCE]いっぺんに消えたりしません。
// The zoom takes hold when the background is shown again, then moves toward the moon.
@BGZOOM 1000,0,640,360
@BGKEEP #RIVER_NIGHT,4
@BGZOOM 1600,600,880,230
【蛍】
月を見てください。今夜はとても大きい。
@BGZOOM 1000,800,640,360
@SLEEP 900
@BGZOOM 0,0,0,0
@OBJ_DEL -1
@CLRS 1
@FACE ,0
@WIN_CLOSE 200
@SCROLL BG_TALLSKY,2,2
@BG BG_ROOM,144
@WIN_OPEN 200
部屋にもどると、窓の外はもう夕焼けの色だった。
@CHAR 0,KEI,360,0
@CHAR 1,CH_BODY_B,900,0
【蛍】
あっ、$0さん！　提灯、持ってきましたよ。
@SHAKE 0,10,80
@DEL_CHAR -1
@SPR KEI,#HOTARU_BSMILEO,1
@IN_SPR 0,600,-200,0
【ケイ】
ありがとう。……それ、自分で作ったの？
@MOV_SPR 1,500,-60,0
【蛍】
はい。来年も、いっしょに見に行きましょうね。
@OUT_SPR 0,600,200,0
@CLRS 0
@WIN_CLOSE 0
// A tour of the transitions: each one shows the next scene.
@UPDATE 0
@BG BG_RIVER,0
@UPDATE 1
@UPDATE 0
@BG BG_ROOM,0
@UPDATE 11
@UPDATE 0
@BG S223,0
@UPDATE 12
@UPDATE 0
@BG BG_RIVER,0
@UPDATE 13
@UPDATE 0
@BG BG_ROOM,0
@UPDATE 14
@UPDATE 0
@BG BG_RIVER,0
@UPDATE 17
@UPDATE 0
@BG S446,0
@UPDATE 18
@UPDATE 0
@BG BG_ROOM,0
@UPDATE 19
@UPDATE 0
@BG BG_RIVER,0
@UPDATE 21
@UPDATE 0
@BG BG_ROOM,0
@UPDATE 22
@UPDATE 0
@BG BG_RIVER,0
@UPDATE 23
@UPDATE 0
@BG #RIVER_NIGHT,0
@MFADE 1500,RULE_BLINDS
@WIN_OPEN 300
@JMP sounds
