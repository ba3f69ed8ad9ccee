// The extras: the gallery opens on its picture page; its tabs lead to the scenes, the music
// room and the characters. Leaving it goes back to the title.
@VIEWER 1
@JMP title
