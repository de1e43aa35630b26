# Lays pitch contours over recordings with Praat's pitch-synchronous overlap-add, which
# moves the pitch and keeps the formants. Each line of the job list is
# input WAV <tab> PitchTier file <tab> output WAV.
form Tones
  sentence jobs jobs.txt
endform
list = Read Strings from raw text file: jobs$
n = Get number of strings
for i to n
  selectObject: list
  line$ = Get string: i
  a = index(line$, tab$)
  in$ = left$(line$, a - 1)
  line$ = mid$(line$, a + 1, 100000)
  a = index(line$, tab$)
  tier$ = left$(line$, a - 1)
  out$ = mid$(line$, a + 1, 100000)
  sound = Read from file: in$
  manipulation = To Manipulation: 0.01, 60, 450
  pitch = Read from file: tier$
  selectObject: manipulation, pitch
  Replace pitch tier
  selectObject: manipulation
  result = Get resynthesis (overlap-add)
  Save as WAV file: out$
  removeObject: sound, manipulation, pitch, result
endfor
removeObject: list
