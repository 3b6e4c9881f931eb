# System libraries that the program and the engine call only after the first window shows (the
# open dialog, the WMA decoder's Media Foundation) are imported late: the first call loads the
# library. Under Wine each of them costs start-up time (comdlg32 brings the print spooler). Each
# name below becomes an imported target that stands for the system's import library wherever a
# target links it by name.
# Entries carry the 32-bit stdcall suffix; the 64-bit libraries name them plain.
function(orvane_delay_import name dll)
    set(dir ${CMAKE_BINARY_DIR}/delayimports)
    file(MAKE_DIRECTORY ${dir})
    set(def "LIBRARY ${dll}\nEXPORTS\n")
    foreach(entry ${ARGN})
        if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
            string(REGEX REPLACE "@[0-9]+$" "" entry ${entry})
        endif()
        string(APPEND def "${entry}\n")
    endforeach()
    file(WRITE ${dir}/${name}.def.new "${def}")
    file(COPY_FILE ${dir}/${name}.def.new ${dir}/${name}.def ONLY_IF_DIFFERENT)
    set(lib ${dir}/lib${name}_delay.a)
    if(NOT EXISTS ${lib} OR ${dir}/${name}.def IS_NEWER_THAN ${lib})
        set(kill_at)
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            set(kill_at -k)
        endif()
        execute_process(COMMAND ${CMAKE_DLLTOOL} ${kill_at} --input-def ${dir}/${name}.def
                                --output-delaylib ${lib}
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "dlltool could not make the late import library of ${dll}")
        endif()
    endif()
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${lib})
    # GNU ld 2.40 drops the code of an import library's member whose function is called only
    # through its __imp_ pointer (as every dllimport call is): the pointer of a late import
    # then stays 0, and the first call jumps there. Naming each stub as undefined keeps it.
    set(keep)
    foreach(entry ${ARGN})
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            list(APPEND keep "LINKER:-u,_${entry}")
        else()
            string(REGEX REPLACE "@[0-9]+$" "" entry ${entry})
            list(APPEND keep "LINKER:-u,${entry}")
        endif()
    endforeach()
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${keep}")
endfunction()

orvane_delay_import(comdlg32 comdlg32.dll
    CommDlgExtendedError@0 GetFileTitleW@12 GetOpenFileNameW@4 GetSaveFileNameW@4)
orvane_delay_import(mfplat mfplat.dll
    MFStartup@8 MFShutdown@0 MFCreateMediaType@4 MFCreateMemoryBuffer@8 MFCreateSample@4
    MFInitMediaTypeFromWaveFormatEx@12)

# The Windows Media stand-in reads HTTPS through Schannel and checks the peer's certificate, but a
# file or plain HTTP never does. Under Wine the security library starts its packages (Kerberos,
# NTLM, with the DNS, network and directory libraries they bring) as it loads, and the crypto
# library brings bcrypt: the stand-in takes both late, under names of their own so that the
# programs and tests that link the whole libraries keep them.
orvane_delay_import(secur32_late secur32.dll
    AcquireCredentialsHandleW@36 DecryptMessage@16 DeleteSecurityContext@4 EncryptMessage@16
    FreeContextBuffer@4 FreeCredentialsHandle@4 InitializeSecurityContextW@48
    QueryContextAttributesW@12)
orvane_delay_import(crypt32_late crypt32.dll
    CertFindExtension@12 CertFreeCertificateChain@4 CertFreeCertificateContext@4
    CertGetCertificateChain@32 CertGetNameStringW@24 CertVerifyCertificateChainPolicy@16
    CryptDecodeObjectEx@32 CryptImportPublicKeyInfoEx2@20)
orvane_delay_import(bcrypt_late bcrypt.dll
    BCryptCloseAlgorithmProvider@8 BCryptCreateHash@28 BCryptDestroyHash@4 BCryptDestroyKey@4
    BCryptFinishHash@16 BCryptGetProperty@24 BCryptHashData@16 BCryptOpenAlgorithmProvider@16
    BCryptVerifySignature@28)
