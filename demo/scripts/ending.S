// The end of the demo: the results, then a quiet wait for the player.
!V10=V2+V5
@TITLE デモの終わり
:rest
@CLICK
@GO rest
