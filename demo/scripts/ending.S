// The end of the demo: a quiet wait for the player.
@TITLE デモの終わり
:rest
@CLICK
@GO rest
