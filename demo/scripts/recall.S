// A scene the gallery replays: the promise by the river. Its end takes the player back to
// the scene page.
:PROMISE
@BG BG_RIVER,4
@WIN_OPEN 200
【蛍】
また来年も、ここで会いましょうね。
【ケイ】
うん、約束だ。
@END
