// The end of the demo: the credits.
@TITLE デモの終わり
@JMP credits
