// The plug-in's exported functions (to come).
