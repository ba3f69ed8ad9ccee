// Arithmetic runs left to right: 1 + 2, then times 2.
!V3=1+2*2
@RETURN
:DOUBLE
!#SCORE=V3*2
@RETURN
