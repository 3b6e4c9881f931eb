// The correlation transforms four doubles wide, for processors with AVX: the same passes as
// CorrelationFft's two-wide ones, two neighbouring butterflies per instruction, each value
// computed by the same operations in the same order, so both give identical results. Built in
// a file of its own with AVX enabled and called only when the processor has it; it takes plain
// pointers so that no inline code of a shared header is compiled for AVX.
#pragma once

namespace correlation_avx {

// True when the processor and the system run AVX instructions.
bool Available();

// Doubles of the wide twiddle tables for a transform of n points (see CorrelationFft.cpp).
int ForwardTableSize(int n);
int InverseTableSize(int n);

// work: n complex values; tw: the forward wide table.
void Forward(double* work, int n, const double* tw);
// z: m complex values in bit-reversed order; tw: the inverse wide table; outputs below need
// (complex) are all that must be right after the last pass.
void Inverse(double* z, int m, int need, const double* tw);

}  // namespace correlation_avx
