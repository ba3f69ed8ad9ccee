#RULE_SPR2
// Hotaru: two poses, three faces and two mouths, composed into "#HOTARU_" entries
// (body, face, mouth: #HOTARU_ACALMC is arms down, calm, mouth closed).
PREFIX:HOTARU_:CH_
{
BODY:A:BODY_A
BODY:B:BODY_B
FACE:SMILE:FACE_SMILE:120:140
FACE:CALM:FACE_CALM:120:140
FACE:SURPRISE:FACE_SURPRISE:120:140
PARTS:O:MOUTH_OPEN:190:232
PARTS:C:MOUTH_CLOSED:190:232
}
// Her portrait for the message window.
#FACE_HOTARU
FACE_HOTARU
#END
