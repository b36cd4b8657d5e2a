#!/usr/bin/env bash
# make_certificates.sh DIR: the certificates of the rates server of setup's tests, made anew
# in DIR: a test authority (authority.crt, and authority.der for the test prefix's root
# store), the server's certificate from it (server.crt and server.key), and one from no
# authority (untrusted.crt and untrusted.key). Both servers are 127.0.0.1: the address as
# an IP address, which Windows matches, and as a DNS name, the only kind Wine matches (8 and
# 10 alike).
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
names="subjectAltName=IP:127.0.0.1,DNS:127.0.0.1"
days=3650
openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=Quib Test Authority" \
  -keyout authority.key -out authority.crt \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl x509 -in authority.crt -outform der -out authority.der
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server.key -out server.csr 2>/dev/null
printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
  "extendedKeyUsage=serverAuth" "$names" >server.ext
openssl x509 -req -days "$days" -in server.csr -CA authority.crt -CAkey authority.key -set_serial 2 \
  -extfile server.ext -out server.crt 2>/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=127.0.0.1" \
  -keyout untrusted.key -out untrusted.crt -addext "$names" 2>/dev/null
rm -f server.csr server.ext
