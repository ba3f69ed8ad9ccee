#RULE_BG2
// The river at night with the lanterns along its bank.
#RIVER_NIGHT
BG_RIVER
LANTERNS,380,300
#END
