# obl_exact_arithmetic(<target>): the compiler flags that keep a computing library's results
# bit-exact. No contraction of a multiply and an add into one fused operation (it skips a
# rounding), no fast math (it reorders and drops roundings). PUBLIC, so that the library's inline
# code compiled in its users obeys the same rules.
function(obl_exact_arithmetic target)
  target_compile_options(${target} PUBLIC -ffp-contract=off -fno-fast-math)
endfunction()
