// The first script the engine runs: it counts, calls, decides and jumps on, then the
// story begins.
// The opening movie plays first; a click skips it.
@ANIM OPENING
// The demo has no title screen yet, which would mark an ordinary game as running.
!S1=1
!V1=0
!V2=0
@LOOP V1<#LOOP_COUNT
{
!V1=V1+1
!V2=V2+V1
}
@CALL arith
@CALL arith:DOUBLE
@IF V3=6
{
!F1=1
}
@ELSE
{
!F2=1
}
@GO pick
!V99=1
:pick
!V4=2
@SWITCH
{
<(V4=1)one
!V5=10
<(V4=2)two
!V5=20
<three
!V5=30
}
!V10=V2+V5
@JMP story
