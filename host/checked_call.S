/* uint32_t CheckedCall(const void* function, void* self, const uint32_t* words,
 *                      uint32_t count, uint32_t calleePops, int32_t* imbalance)
 * Calls function with the words on the stack (and self in ECX for thiscall) and reports
 * how far the stack pointer after the call is from where the convention puts it: 0 when
 * the callee popped exactly what a thiscall (calleePops = 1) or cdecl (0) callee must.
 * The function sees a stack pointer that is 4 mod 16 at the call. */
    .intel_syntax noprefix
    .text
    .globl _CheckedCall
    .def _CheckedCall; .scl 2; .type 32; .endef
_CheckedCall:
    push ebp
    mov ebp, esp
    push esi
    push edi
    push ebx
    mov ecx, [ebp + 20]         /* count */
    mov edx, [ebp + 16]         /* words */
    /* Hosts built by the Windows compiler keep ESP only 4-byte aligned: make it 4 mod 16
     * at the call, the worst case for code that assumes 16. */
    lea eax, [ecx * 4 + 4]
    and eax, 15
    and esp, -16
    sub esp, 16
    add esp, eax
    mov esi, esp
    mov edi, ecx                /* where ESP must be after a cdecl call: ESI - 4 * count */
    shl edi, 2
    neg edi
    add edi, esi
    cmp dword ptr [ebp + 24], 0
    je 1f
    mov edi, esi                /* thiscall: the callee pops its words */
1:  test ecx, ecx
    jz 2f
    dec ecx
    push dword ptr [edx + ecx * 4]
    jmp 1b
2:  mov ecx, [ebp + 12]         /* self */
    call dword ptr [ebp + 8]
    mov edx, esp
    sub edx, edi
    mov ecx, [ebp + 28]
    mov [ecx], edx
    lea esp, [ebp - 12]
    pop ebx
    pop edi
    pop esi
    pop ebp
    ret
