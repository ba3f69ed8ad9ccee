// The first script the engine runs: it counts, calls, decides and jumps on, then the
// title opens.
// The opening movie plays first; a click skips it.
@ANIM OPENING
// An ordinary game is running from here on.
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
@JMP title
