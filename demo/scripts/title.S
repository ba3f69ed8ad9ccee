// The title: the story, the extras (pictures, scenes, music and characters seen so far),
// and the dictionary once the first two have each been chosen five times.
@MAP TITLE
@IF V204=1
{
!S1=1
@JMP story
}
@IF V204=2
{
// No game runs in the extras: a right click there is the viewer's, not a game's action.
!S1=0
@JMP extras
}
@DICT 0
@SLEEP 10
@JMP title
